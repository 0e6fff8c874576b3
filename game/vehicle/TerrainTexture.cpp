#include "game/vehicle/TerrainTexture.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

TerrainTexture::TerrainTexture() : TerrainTexture(vehicle::Terrain::activeTerrain()) {}

TerrainTexture::TerrainTexture(vehicle::Terrain* terrain) {
    myTerain = terrain;
    refreshShape();
}

bool TerrainTexture::refreshShape() {
    vehicle::Terrain* terrain = myTerain.get();
    if (!terrain) {
        mNumTextures = alphamapWidth = alphamapHeight = 0;
        return false;
    }
    // Read each time: the terrain may be moved or given a new map after the car was made.
    terPosition = terrain->transform().position();
    terSize = terrain->size;
    alphamapWidth = terrain->alphamapWidth;
    alphamapHeight = terrain->alphamapHeight;
    const std::size_t cells = std::size_t(std::max(0, alphamapWidth)) * std::size_t(std::max(0, alphamapHeight));
    mNumTextures = cells ? terrain->alphamapLayers : 0;
    return true;
}

int TerrainTexture::GetTextureID(const eng::Vec3& playerPos) {
    if (!refreshShape()) return 0;
    // A terrain of zero size has nothing to divide by: layer 0.
    if (!(terSize.x > 0) || !(terSize.z > 0) || alphamapWidth <= 0 || alphamapHeight <= 0) return 0;
    const float x = (playerPos.x - terPosition.x) / terSize.x * float(alphamapWidth);
    const float z = (playerPos.z - terPosition.z) / terSize.z * float(alphamapHeight);
    TerrainCord = {x, z};
    if (mNumTextures <= 0 || !std::isfinite(x) || !std::isfinite(z)) return 0;
    // Off the terrain and on its far edge the nearest cell inside answers.
    const int cx = std::clamp(int(std::clamp(x, -1.f, float(alphamapWidth))), 0, alphamapWidth - 1);
    const int cz = std::clamp(int(std::clamp(z, -1.f, float(alphamapHeight))), 0, alphamapHeight - 1);
    return std::max(0, myTerain->firstLayerAboveHalf(cx, cz));
}
