// The statistics answer is outside data: only plain integer lines count.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/menu/StatAnswer.h"

namespace {

struct Case {
    std::string body;
    std::optional<int> provider;
    std::optional<int> frequency;
};

TEST(StatAnswer, TakesTheProviderAndAFrequencyOnlyWhenBothAreWellFormed) {
    const Case cases[] = {
        {"2\n3", 2, 3},
        {"2\n9", 2, std::nullopt},            // frequency outside 1..4
        {"2\n0", 2, std::nullopt},
        {"5\n1", 5, 1},
        {"5\n4", 5, 4},
        {"2", 2, std::nullopt},               // no second line
        {"2\n", 2, std::nullopt},
        {"2\n\n3", 2, std::nullopt},          // the second line is empty
        {" 7 \r\n 2\r\n", 7, 2},              // spaces and carriage returns around the numbers
        {"+3\n+2", 3, 2},
        {"+-3\n2", std::nullopt, std::nullopt},
        {"-1\n4", -1, 4},
        {"0\n2\nextra lines", 0, 2},
        {"", std::nullopt, std::nullopt},
        {"\n3", std::nullopt, std::nullopt},  // an empty first line ends the handling
        {"abc\n3", std::nullopt, std::nullopt},
        {"3x\n2", std::nullopt, std::nullopt},
        {"3.5\n2", std::nullopt, std::nullopt},
        {"2 3\n2", std::nullopt, std::nullopt},
        {"99999999999\n2", std::nullopt, std::nullopt},  // does not fit
        {"2\n99999999999", 2, std::nullopt},
        {"<html><body>502 Bad Gateway</body></html>", std::nullopt, std::nullopt},
        {std::string("1\0\n2", 4), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const StatAnswer a = StatAnswer::parse(c.body);
        EXPECT_EQ(a.provider, c.provider) << '"' << c.body << '"';
        EXPECT_EQ(a.frequency, c.frequency) << '"' << c.body << '"';
    }
}

}  // namespace
