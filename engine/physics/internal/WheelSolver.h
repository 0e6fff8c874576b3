#pragma once
// The wheel model, run once per step before Bullet integrates.
namespace eng::detail {

class WorldState;
struct BodyState;
struct WheelState;

class WheelSolver {
public:
    static void run(WorldState& world, float dt);

private:
    static void sanitize(WheelState& s);
    static void computeSprungMasses(WorldState& world, BodyState& b);
    static void solve(WorldState& world, BodyState& b, WheelState& s, float dt);
};

}  // namespace eng::detail
