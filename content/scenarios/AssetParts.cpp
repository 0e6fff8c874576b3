#include "content/scenarios/AssetParts.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/missions/scenarios/MissionScript.h"

namespace content::assetparts {

eng::GameObject* root(int prefabId) { return eng::GameObject::Create("M" + std::to_string(prefabId) + "-prefab"); }

eng::GameObject* missionObject(eng::GameObject* assetRoot) {
    return eng::GameObject::Create(std::string(scenario::kMissionObject), assetRoot);
}

eng::AudioSource* sound(eng::GameObject* on, std::shared_ptr<eng::AudioClip> clip, float volume) {
    auto* s = on->AddComponent<eng::AudioSource>();
    s->clip = std::move(clip);
    s->playOnAwake = false;
    s->spatialBlend = 0.f;
    s->volume = volume;
    return s;
}

}  // namespace content::assetparts
