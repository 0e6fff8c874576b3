/*
 * Supplies the time in seconds since 2010, from the system clock or a replacement, and converts
 * such times to text and back. firstVisitFrom builds on the parser to choose the moment a time
 * lock counts from and to say whether it must be stored.
 */
#include "game/garage/GarageClock.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace garage {

namespace {
std::function<double()>& clockOverride() {
    static std::function<double()> clock;
    return clock;
}

// 2010-01-01 00:00:00 UTC in seconds since the Unix epoch.
constexpr double kEpoch2010 = 1262304000.0;
}  // namespace

double secondsSince2010() {
    if (clockOverride()) return clockOverride()();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - kEpoch2010;
}

void setClockForTests(std::function<double()> clock) { clockOverride() = std::move(clock); }

std::optional<double> parseSeconds(std::string_view text) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars ignores the locale; the whole text must be the number.
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // "12x" fails because parsing stops before the end; "inf" does parse, and is refused by the
    // finite check.
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string formatSeconds(double seconds) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds);
    // firstVisitFrom treats "0" as no visit yet, so this fallback would restart the count.
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

FirstVisit firstVisitFrom(std::string_view stored, double now) {
    const std::optional<double> parsed = parseSeconds(stored);
    if (!parsed || *parsed <= 0) return {now, true};
    // Stored 500 with now 300 counts from 300, so the time waited is 0 and not negative.
    if (*parsed > now) return {now, false};
    return {*parsed, false};
}

}  // namespace garage
