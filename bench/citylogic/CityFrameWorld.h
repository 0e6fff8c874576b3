#pragma once
// The city as one frame of the game runs it headless: the generated city's
// lanes as ground, the player's stand-in standing downtown, and the traffic
// manager with the real car assets keeping `cars` cars around it.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CollisionMesh.h"

namespace bench {

class CityFrameWorld {
public:
    explicit CityFrameWorld(int cars);
    ~CityFrameWorld();
    // One frame at 50 Hz: traffic update, one physics step with the cars' steps.
    void frame();
    int liveCars() const;
    int realCars() const;
    // Where the live cars are, for a baseline with the same cars in the same places.
    void carPlaces(std::vector<eng::Vec3>& positions, std::vector<float>& yawsDegrees) const;
    static const eng::CollisionMesh& ground();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
