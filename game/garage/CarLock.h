#pragma once
// How a car of the garage is locked, decided each time it is shown: owned or
// free cars are open; a time-locked car opens once more than its days have
// passed since the first garage visit; any other car with a price waits for
// coins, except at the list positions that are never sold.
#include <string>

class CarInfo;

namespace garage {

enum class LockState { Unlocked, PriceLocked, TimeLocked };

struct CarLock {
    LockState state = LockState::Unlocked;
    double secondsLeft = 0;  // time lock only: until it opens
    // The time lock has run out: it opens now, and stays open whatever the clock says later.
    bool timeLockOpened = false;
};

inline constexpr double kSecondsPerDay = 86400.0;

// List positions (car number - 1) that are never price-locked.
bool neverPriceLocked(int listIndex);

// `owned`: the car's "iap-" flag is 1. Exactly the days' seconds still counts as locked.
CarLock judgeLock(const CarInfo& car, int listIndex, bool owned, double now, double firstVisit);

// "{h}h {mm}m {ss}s" of whole seconds left (hours may exceed 23); never negative.
std::string formatCountdown(double secondsLeft);

}  // namespace garage
