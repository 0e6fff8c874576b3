#pragma once
// Draws the city map on the CPU from the layout: terrain colours with hill
// shading, the river, parks, lots, buildings and roads. The picture covers
// exactly x, z in [-worldHalfSize, worldHalfSize] with north (+z) up and +x
// to the right; pixel (0, 0) is the north-west corner.
#include "content/city/CityLayout.h"
#include "engine/core/Image.h"

namespace city {

struct MinimapStyle {
    int size = 1024;
    bool drawBoundary = true;
};

eng::Image renderMinimap(const CityLayout& city, const MinimapStyle& style = {});

// Where a world position lands in a map picture of the given size (pixel centre coordinates).
eng::Vec2 worldToMinimap(const CityLayout& city, int size, float x, float z);

}  // namespace city
