#include "packages/vehicle/Terrain.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace vehicle {

namespace {
std::vector<Terrain*>& enabledTerrains() {
    static std::vector<Terrain*> list;
    return list;
}
}  // namespace

void Terrain::setAlphamaps(int width, int height, int layers, std::vector<float> weights) {
    const long long expected = (long long)width * height * layers;
    if (width <= 0 || height <= 0 || layers <= 0 || expected != (long long)weights.size()) {
        eng::logLine("Terrain: splat map of " + std::to_string(weights.size()) + " weights does not fit " +
                     std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(layers) + "; left empty");
        alphamapWidth = alphamapHeight = alphamapLayers = 0;
        alphamaps.clear();
        return;
    }
    alphamapWidth = width;
    alphamapHeight = height;
    alphamapLayers = layers;
    alphamaps = std::move(weights);
}

float Terrain::weight(int x, int z, int layer) const {
    if (x < 0 || z < 0 || layer < 0 || x >= alphamapWidth || z >= alphamapHeight || layer >= alphamapLayers) return 0;
    return alphamaps[(std::size_t(z) * std::size_t(alphamapWidth) + std::size_t(x)) * std::size_t(alphamapLayers) +
                     std::size_t(layer)];
}

Terrain* Terrain::activeTerrain() {
    auto& l = enabledTerrains();
    return l.empty() ? nullptr : l.back();
}

Terrain::~Terrain() { Terrain::OnDisable(); }

void Terrain::OnEnable() {
    auto& l = enabledTerrains();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    l.push_back(this);
}

void Terrain::OnDisable() {
    auto& l = enabledTerrains();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace vehicle
