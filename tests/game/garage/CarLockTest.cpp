// The lock rules of a car: price, time lock at the day boundary, the list
// positions never sold, ownership, and the countdown text.
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/Runtime.h"
#include "game/garage/CarInfo.h"
#include "game/garage/CarLock.h"

namespace {

using garage::LockState;

TEST(CarLock, PriceTimeAndOwnership) {
    eng::Runtime rt;
    CarInfo* car = eng::GameObject::Create("Car")->AddComponent<CarInfo>();
    const double first = 1000000, day = garage::kSecondsPerDay;
    struct Case {
        int listIndex;
        int price;
        int timeDays;  // 0: no time lock
        bool owned;
        double waited;
        LockState state;
        double left;
    };
    const Case cases[] = {
        {0, 0, 0, false, 0, LockState::Unlocked, 0},           // free
        {1, 600, 0, false, 0, LockState::PriceLocked, 0},
        {1, 600, 0, true, 0, LockState::Unlocked, 0},          // bought
        {2, 1500, 0, false, 10 * day, LockState::PriceLocked, 0},  // waiting never opens a priced car
        {4, 900, 0, false, 0, LockState::Unlocked, 0},         // positions 4, 6, 7, 8, 9 are never sold
        {6, 900, 0, false, 0, LockState::Unlocked, 0},
        {9, 900, 0, false, 0, LockState::Unlocked, 0},
        {5, 900, 0, false, 0, LockState::PriceLocked, 0},
        {4, 0, 1, false, 0, LockState::TimeLocked, day},
        {4, 0, 1, false, day - 1, LockState::TimeLocked, 1},
        {4, 0, 1, false, day, LockState::TimeLocked, 0},       // exactly one day still counts as locked
        {4, 0, 1, false, day + 1, LockState::Unlocked, 0},
        {4, 0, 3, false, 2.5 * day, LockState::TimeLocked, 0.5 * day},
        {4, 0, 1, false, -30 * day, LockState::TimeLocked, day},  // clock behind the first visit: the whole wait
        {4, 0, 1, true, -30 * day, LockState::Unlocked, 0},       // opened once: stays open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "position " << c.listIndex << ", price " << c.price << ", days " << c.timeDays
                                          << ", waited " << c.waited);
        car->StarToUnlock = c.price;
        car->TimeToUnlock = c.timeDays > 0;
        car->TimeToUnlockDay = c.timeDays;
        const garage::CarLock lock = garage::judgeLock(*car, c.listIndex, c.owned, first + c.waited, first);
        EXPECT_EQ(lock.state, c.state);
        EXPECT_DOUBLE_EQ(lock.secondsLeft, c.left);
        EXPECT_EQ(lock.timeLockOpened, c.timeDays > 0 && !c.owned && c.state == LockState::Unlocked);
    }
}

TEST(CarLock, CountdownText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double left;
        const char* text;
    };
    const Case cases[] = {{86400, "24h 00m 00s"}, {86399.9, "23h 59m 59s"}, {3 * 86400 + 61, "72h 01m 01s"},
                          {59, "0h 00m 59s"},      {0, "0h 00m 00s"},           {-5, "0h 00m 00s"},
                          {nan, "0h 00m 00s"}};
    for (const Case& c : cases) EXPECT_EQ(garage::formatCountdown(c.left), c.text) << c.left;
}

}  // namespace
