/*
 * Reads up to two integer lines from the server's body, and stops at a bad first line so that a
 * frequency never comes without a provider.
 */
#include "game/menu/StatAnswer.h"

#include <charconv>

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<int> StatAnswer::parseLine(std::string_view line) {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    // std::from_chars takes no plus sign, so it is dropped here, but only before a digit: "+7"
    // reads as 7 while "+-7" stays invalid.
    if (line.size() > 1 && line.front() == '+' && line[1] >= '0' && line[1] <= '9') line.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    // A partial read is refused too: "3x" stops at the x.
    if (line.empty() || ec != std::errc() || end != line.data() + line.size()) return std::nullopt;
    return value;
}

StatAnswer StatAnswer::parse(std::string_view body) {
    StatAnswer answer;
    const std::size_t firstBreak = body.find('\n');
    answer.provider = parseLine(body.substr(0, firstBreak));
    if (!answer.provider || firstBreak == std::string_view::npos) return answer;
    std::string_view rest = body.substr(firstBreak + 1);
    const std::optional<int> f = parseLine(rest.substr(0, rest.find('\n')));
    if (f && *f >= kMinFrequency && *f <= kMaxFrequency) answer.frequency = f;
    return answer;
}
