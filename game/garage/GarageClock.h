#pragma once
// The wall clock the garage's time locks count with: seconds since
// 2010-01-01 00:00:00 UTC, and the first-visit time as the profile keeps it
// (decimal text, written and read the same way whatever the user's locale).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace garage {

// Seconds since 2010-01-01 00:00:00 UTC, fractional.
double secondsSince2010();
// Replaces the wall clock while set (tests, a pretend date); empty restores it.
void setClockForTests(std::function<double()> clock);

// The stored text as a number, or nothing when it is not one plain finite
// decimal (no locale: "1.5" only, never "1,5").
std::optional<double> parseSeconds(std::string_view text);
// Decimal text that parseSeconds reads back to the same value.
std::string formatSeconds(double seconds);

// The first-visit time to count from, given the stored text and now.
struct FirstVisit {
    double seconds = 0;
    bool store = false;  // write `seconds` back (first visit, or a value nothing can use)
};
// "0", absent, unreadable or not finite: now, stored. A time in the future
// (the clock was set back since): now for this visit, the stored value kept,
// so a car never opens early and opens on time once the clock is right again.
FirstVisit firstVisitFrom(std::string_view stored, double now);

}  // namespace garage
