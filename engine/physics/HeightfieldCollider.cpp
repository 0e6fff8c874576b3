#include "engine/physics/HeightfieldCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {

void HeightfieldCollider::setHeights(int columns, int rows, float spacing, std::vector<float> heights) {
    const std::string who = gameObject() ? gameObject()->name : std::string("?");
    std::string problem;
    if (columns < 2 || rows < 2) problem = "a grid needs at least 2 x 2 points";
    else if (heights.size() != std::size_t(columns) * std::size_t(rows))
        problem = std::to_string(heights.size()) + " heights for " + std::to_string(columns) + " x " + std::to_string(rows) + " points";
    else if (!std::isfinite(spacing) || spacing <= 0) problem = "the spacing is not a positive number";
    else if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) problem = "a height is not finite";
    if (!problem.empty()) {
        logLine("HeightfieldCollider: heights refused on '" + who + "': " + problem);
        grid_.reset();
        shapeChanged();
        return;
    }
    auto g = std::make_shared<HeightGrid>();
    g->columns = columns;
    g->rows = rows;
    g->spacing = spacing;
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    g->lowest = *lo;
    g->highest = *hi;
    g->heights = std::move(heights);
    grid_ = std::move(g);
    shapeChanged();
}

}  // namespace eng
