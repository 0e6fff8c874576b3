/*
 * Removes its object 8 seconds after it starts.
 */
#include "game/missions/rank/FindBonus.h"

#include "engine/scene/GameObject.h"

namespace {
constexpr float kShownSeconds = 8.f;
}

void FindBonus::Start() { eng::Destroy(gameObject(), kShownSeconds); }
