// Rank points to the rank picture: floor division, a picture that exists
// for any stored value.
#include <gtest/gtest.h>

#include <climits>

#include "game/menu/RankBadge.h"

TEST(RankBadge, PicksOnePicturePer2000PointsWithinTheThirteenThatExist) {
    const struct {
        int points;
        int picture;
    } cases[] = {
        {-1, 0},        // no rank yet; truncating division would give picture 1
        {0, 1},         {1999, 1},     {2000, 2},  {3999, 2}, {4000, 3},
        {22000, 12},    {23999, 12},   // the highest value the game writes
        {24000, 12},    {99999, 12},   {INT_MAX, 12},  // a damaged profile
        {-2, 0},        {-2000, 0},    {-2001, 0}, {INT_MIN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RankBadge::PictureNumber(c.points), c.picture) << c.points << " points";
}
