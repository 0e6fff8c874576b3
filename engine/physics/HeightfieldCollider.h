#pragma once
// Ground as a grid of heights: static geometry that costs a float a point,
// where a triangle mesh of the same ground keeps its vertices, indices and a
// search tree (about thirty times as much). Points run along +x from the
// object's origin, `spacing` apart, rows of them along +z; each cell splits
// along its diagonal from (i + 1, j) to (i, j + 1).
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

struct HeightGrid {
    int columns = 0, rows = 0;  // points along x and z, at least 2 each
    float spacing = 1;
    std::vector<float> heights;  // columns * rows, row after row
    float lowest = 0, highest = 0;
};

class HeightfieldCollider : public Collider {
public:
    HeightfieldCollider() : Collider(Kind::Heightfield) {}
    // Bad data (fewer than 2 x 2 points, a count that does not match, a
    // spacing or height that is not finite and positive) is refused with a log line.
    void setHeights(int columns, int rows, float spacing, std::vector<float> heights);
    const std::shared_ptr<const HeightGrid>& grid() const { return grid_; }

private:
    std::shared_ptr<const HeightGrid> grid_;
};

}  // namespace eng
