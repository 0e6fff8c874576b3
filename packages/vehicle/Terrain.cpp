#include "packages/vehicle/Terrain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace vehicle {

namespace {
std::vector<Terrain*>& enabledTerrains() {
    static std::vector<Terrain*> list;
    return list;
}
}  // namespace

bool Terrain::acceptShape(int width, int height, int layers, std::size_t count) {
    const long long expected = (long long)width * height * layers;
    if (width <= 0 || height <= 0 || layers <= 0 || expected != (long long)count) {
        eng::logLine("Terrain: splat map of " + std::to_string(count) + " weights does not fit " + std::to_string(width) +
                     "x" + std::to_string(height) + "x" + std::to_string(layers) + "; left empty");
        alphamapWidth = alphamapHeight = alphamapLayers = 0;
        alphamaps.clear();
        alphamaps.shrink_to_fit();
        return false;
    }
    alphamapWidth = width;
    alphamapHeight = height;
    alphamapLayers = layers;
    return true;
}

std::uint8_t Terrain::toStoredWeight(float w) {
    if (!(w > 0)) return 0;
    if (w >= 1) return 255;
    const auto nearest = std::uint8_t(std::lround(w * 255.f));
    // 0.5 itself rounds up to 128 and 0.501 could round down: keep the side.
    return w > 0.5f ? std::max(nearest, std::uint8_t(kHalfWeight + 1)) : std::min(nearest, kHalfWeight);
}

void Terrain::setAlphamaps(int width, int height, int layers, const std::vector<float>& weights) {
    if (!acceptShape(width, height, layers, weights.size())) return;
    alphamaps.resize(weights.size());
    alphamaps.shrink_to_fit();
    std::transform(weights.begin(), weights.end(), alphamaps.begin(), toStoredWeight);
}

void Terrain::setStoredAlphamaps(int width, int height, int layers, std::vector<std::uint8_t> storedWeights) {
    if (!acceptShape(width, height, layers, storedWeights.size())) return;
    alphamaps = std::move(storedWeights);
}

float Terrain::weight(int x, int z, int layer) const {
    if (x < 0 || z < 0 || layer < 0 || x >= alphamapWidth || z >= alphamapHeight || layer >= alphamapLayers) return 0;
    return float(alphamaps[(std::size_t(z) * std::size_t(alphamapWidth) + std::size_t(x)) * std::size_t(alphamapLayers) +
                           std::size_t(layer)]) /
           255.f;
}

int Terrain::firstLayerAboveHalf(int x, int z) const {
    if (x < 0 || z < 0 || x >= alphamapWidth || z >= alphamapHeight) return -1;
    const std::size_t base = (std::size_t(z) * std::size_t(alphamapWidth) + std::size_t(x)) * std::size_t(alphamapLayers);
    for (int i = 0; i < alphamapLayers; ++i)
        if (alphamaps[base + std::size_t(i)] > kHalfWeight) return i;
    return -1;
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
