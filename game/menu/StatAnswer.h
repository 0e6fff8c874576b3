#pragma once
// The statistics server's answer: line 1 the advert provider, line 2 (if
// any) the advert frequency. It is outside data: anything that is not a
// plain integer line is ignored, never trusted.
#include <optional>
#include <string_view>

struct StatAnswer {
    std::optional<int> provider;   // empty: the answer changes nothing
    std::optional<int> frequency;  // empty: absent, not an integer, or outside 1..4

    static constexpr int kMinFrequency = 1, kMaxFrequency = 4;

    static StatAnswer parse(std::string_view body);
    // One line as a whole decimal integer (spaces and a carriage return around it allowed).
    static std::optional<int> parseLine(std::string_view line);
};
