#pragma once
// Which surface layer of the active terrain lies under a point. The weights
// are read in place from the terrain (a city's splat map is megabytes: no copy
// per car), so a sample is two divisions and a scan of the layer weights:
// cheap enough per wheel per physics step. Once the terrain is gone every
// answer is 0.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "packages/vehicle/Terrain.h"

class TerrainTexture {
public:
    // Samples the scene's active terrain (none: every answer is 0).
    TerrainTexture();
    explicit TerrainTexture(vehicle::Terrain* terrain);

    // Index of the first layer weighing more than 0.5 in the cell under p, else 0.
    int GetTextureID(const eng::Vec3& playerPos);

    eng::Vec2 TerrainCord{0, 0};          // last sample, in splat-map cells (x, z)
    eng::Ref<vehicle::Terrain> myTerain;  // the sampled terrain; its weights are read in place
    // The terrain's shape as of the last sample (or creation).
    int mNumTextures = 0;
    eng::Vec3 terPosition{0};
    eng::Vec3 terSize{0};
    int alphamapWidth = 0;
    int alphamapHeight = 0;

private:
    // Re-reads the shape; false when there is no terrain to sample.
    bool refreshShape();
};
