#pragma once
// Rank points and what a result does to them. Points run from -1 (no rank
// yet) to 23 999; a rank step is 2 000 points, floored, so -1 is step -1 and
// 0..1 999 are step 0. Every input is clamped first: a hand-edited profile
// may hold anything.
namespace rankmath {

int Clamp(int points);
// floor(points / 2000) of the clamped points: -1..11.
int StepOf(int points);
// Points still missing to the step above the current one.
int PointsToNextStep(int points);

// A win pays its reward in coins and in rank points.
struct WinPayout {
    int earned = 0;
    int pointsBefore = 0;  // never below 0: a first win starts the ladder
    int stepBefore = 0;
    int pointsAfter = 0;
    int stepAfter = 0;

    bool newStep() const { return stepAfter != stepBefore; }
    // The top step has no step above it to show.
    bool topReached() const;
    int pointsToNextStep() const { return PointsToNextStep(pointsAfter); }
};
WinPayout Win(int rankPoints, int earned);

// A lost mission costs a share of its reward in rank points, never coins.
struct LossPenalty {
    int lost = 0;
    int pointsAfter = -1;
};
LossPenalty Loss(int rankPoints, int reward);

}  // namespace rankmath
