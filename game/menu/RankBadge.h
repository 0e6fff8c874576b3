#pragma once
// Which rank picture shows a number of rank points: picture 0 for no rank
// yet, then one picture per 2000 points, 12 at most. Points outside what the
// game writes (a damaged profile) still name a picture that exists.

struct RankBadge {
    static constexpr int kPointsPerStep = 2000;
    static constexpr int kLastPicture = 12;

    static int PictureNumber(int rankPoints);
};
