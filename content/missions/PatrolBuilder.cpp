#include "content/missions/PatrolBuilder.h"

#include <memory>
#include <string>

#include "content/missions/MissionAssets.h"
#include "content/missions/PatrolCalls.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/missions/StartMission.h"

namespace content {

namespace {

using Type = Config::MissionType;

eng::AudioSource* radio(eng::GameObject* parent, const char* name, const char* clip, float volume, float pitch) {
    auto* source = eng::GameObject::Create(name, parent)->AddComponent<eng::AudioSource>();
    source->clip = eng::Assets::Load<eng::AudioClip>(clip);
    source->playOnAwake = false;
    source->spatialBlend = 0;
    source->volume = volume;
    source->pitch = pitch;
    return source;
}

std::shared_ptr<eng::Material> beaconMaterial(const ArrestCauseEntry& cause, int index) {
    auto m = eng::Material::create("ArrestBeacon " + std::to_string(index));
    m->color = cause.beacon;
    m->emission = cause.beacon;
    m->lit = false;  // glows the same by day and by night
    return m;
}

// The calls hang below one group per type; the dispatcher finds them at any depth.
eng::GameObject* group(eng::GameObject* patrol, Type type) {
    static const char* const names[] = {"Arrests", "GoTo", "Escorts", "ConeCourses", "SpeedTests"};
    const char* name = names[int(type)];
    for (eng::Transform* child : patrol->transform().children())
        if (child->gameObject()->name == name) return child->gameObject();
    eng::GameObject* g = eng::GameObject::Create(name, patrol);
    g->AddComponent<OneTypeMission>()->Type = type;
    return g;
}

void addCall(eng::GameObject* patrol, const PatrolCall& c) {
    eng::GameObject* g = eng::GameObject::Create("M" + std::to_string(c.id), group(patrol, c.type));
    g->transform().setPosition(c.position);
    g->transform().setEulerAngles({0, c.yaw, 0});
    auto* m = g->AddComponent<OneRMission>();
    m->ID = c.id;
    m->Type = c.type;
    m->Titre911 = c.title;
    m->DefaultObjectif = c.objective;
    m->Message911 = c.message;
    m->DefaultCoin = c.coins;
    m->Traffic = c.traffic;
    m->Speed = c.speedCap;
    m->PrefabID = c.prefab;
    m->Timeleft = c.timeleft;
}

void addMarkers(const std::vector<PatrolCall>& calls) {
    eng::GameObject* missions = eng::GameObject::FindIncludingInactive("Missions");
    if (!missions) {
        eng::logLine("Patrol: no \"Missions\" object, the minimap gets no call markers");
        return;
    }
    for (const PatrolCall& c : calls) {
        if (!c.onMap) continue;
        eng::GameObject* g = eng::GameObject::Create("StartMission " + std::to_string(c.id), missions);
        g->transform().setPosition(c.position);
        g->transform().setEulerAngles({0, c.yaw, 0});
        auto* marker = g->AddComponent<StartMission>();
        marker->ID = c.id;
        marker->Desc = c.title;
    }
}

}  // namespace

void buildPatrol(const city::CityLayout& city) {
    ensureMissionAssets();
    eng::GameObject* patrol = eng::GameObject::Create(kPatrolObject);
    auto* dispatcher = patrol->AddComponent<Patrolia>();
    dispatcher->InstructionBegin = radio(patrol, "InstructionBegin", kSoundDispatchCall, 0.45f, 1.f);
    dispatcher->InstructionEnd = radio(patrol, "InstructionEnd", kSoundDispatchEnd, 0.8f, 0.7f);

    const std::vector<PatrolCall> calls = patrolCalls(city);
    for (const PatrolCall& c : calls) addCall(patrol, c);
    dispatcher->MissionOrderID = patrolOrder(calls);

    const auto& causes = arrestCauses();
    for (std::size_t i = 0; i < causes.size(); ++i) {
        dispatcher->ArrestCause.emplace_back(causes[i].text);
        dispatcher->matArrestBeacon.push_back(beaconMaterial(causes[i], int(i)));
    }
    addMarkers(calls);
}

}  // namespace content
