#include "game/garage/CarLock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/garage/CarInfo.h"

namespace garage {

bool neverPriceLocked(int listIndex) {
    switch (listIndex) {
        case 4: case 6: case 7: case 8: case 9: return true;
        default: return false;
    }
}

CarLock judgeLock(const CarInfo& car, int listIndex, bool owned, double now, double firstVisit) {
    CarLock lock;
    if (car.TimeToUnlock) {
        // Once a time lock has opened the car is owned; a clock set back later
        // must not take it away again.
        if (owned) return lock;
        const double waited = now - firstVisit;
        const double needed = double(car.TimeToUnlockDay) * kSecondsPerDay;
        if (waited > needed) {
            lock.timeLockOpened = true;
            return lock;
        }
        lock.state = LockState::TimeLocked;
        // A clock behind the first visit shows the whole wait, never more.
        lock.secondsLeft = needed - std::max(0.0, waited);
        return lock;
    }
    if (!owned && car.StarToUnlock != 0 && !neverPriceLocked(listIndex)) lock.state = LockState::PriceLocked;
    return lock;
}

std::string formatCountdown(double secondsLeft) {
    if (!std::isfinite(secondsLeft) || secondsLeft < 0) secondsLeft = 0;
    const long long total = static_cast<long long>(secondsLeft);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lldh %02lldm %02llds", total / 3600, (total / 60) % 60, total % 60);
    return buf;
}

}  // namespace garage
