#pragma once
// Small pieces every mission asset is made of.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace eng

namespace content::assetparts {

// The asset's root at the world origin (its pieces carry world positions).
eng::GameObject* root(int prefabId);
// The scenario script's object; the partners look it up by this name.
eng::GameObject* missionObject(eng::GameObject* root);
// A flat (non-spatial) sound that plays when asked.
eng::AudioSource* sound(eng::GameObject* on, std::shared_ptr<eng::AudioClip> clip, float volume);

}  // namespace content::assetparts
