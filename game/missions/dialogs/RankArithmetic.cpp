/*
 * Turns rank points into steps and works out what a win or a loss does to them, without touching
 * the profile or Config; the caller stores the result.
 */
#include "game/missions/dialogs/RankArithmetic.h"

#include <algorithm>
#include <cmath>

#include "game/missions/ManageMission.h"

namespace rankmath {

namespace {
constexpr int kTopPoints = ManageMission::PALIER_RANK * ManageMission::NB_RANK - 1;

// Plain division rounds towards zero and would put -1 in step 0; here -1 / 2000 is 0 with a
// remainder of opposite sign, which gives -1.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int Clamp(int points) { return std::clamp(points, -1, kTopPoints); }

int StepOf(int points) { return floorDiv(Clamp(points), ManageMission::PALIER_RANK); }

// 1 500 points give 500, and -1 gives 1, the single point that reaches step 0.
int PointsToNextStep(int points) { return (StepOf(points) + 1) * ManageMission::PALIER_RANK - Clamp(points); }

bool WinPayout::topReached() const { return stepAfter + 1 >= ManageMission::NB_RANK; }

// 1 800 points and a reward of 500 give 2 300, from step 0 to step 1.
WinPayout Win(int rankPoints, int earned) {
    WinPayout p;
    p.earned = earned;
    p.pointsBefore = std::max(Clamp(rankPoints), 0);
    p.stepBefore = StepOf(p.pointsBefore);
    // In 64 bits: a huge reward must cap, not wrap.
    p.pointsAfter = int(std::clamp<long long>(static_cast<long long>(p.pointsBefore) + earned, 0, kTopPoints));
    p.stepAfter = StepOf(p.pointsAfter);
    return p;
}

LossPenalty Loss(int rankPoints, int reward) {
    LossPenalty p;
    // In tenths, exactly: 0.7 has no exact binary form, and 0.7 x 5 must round to 4.
    const long long tenths = std::lround(ManageMission::COEF_LOST_RANK * 10.f);
    p.lost = int(std::lround(double(tenths * reward) / 10.0));
    // Unlike a win, a loss can lead back to -1. The lost field keeps the full penalty even when
    // the points stop there.
    p.pointsAfter = int(std::clamp<long long>(static_cast<long long>(Clamp(rankPoints)) - p.lost, -1, kTopPoints));
    return p;
}

}  // namespace rankmath
