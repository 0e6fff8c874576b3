#pragma once
// The tyre models the garage sells ("tire/Tire<n>"): one rubber tyre and six
// rim designs, each the same seen from either side (the garage mirrors the
// right-hand ones, the car package turns the left-hand ones round), built at
// the shared tyre size that wheel holders scale to each car.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Texts.h"

namespace content {

struct TyreStyle {
    int id;
    TextId name;
    eng::Color rim;
    int spokes;            // 0: a plain steel disc
    eng::Color accent;     // alpha 0: none
};
const std::vector<TyreStyle>& tyreStyles();
void registerTyreModels();

}  // namespace content
