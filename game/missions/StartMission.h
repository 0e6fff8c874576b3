#pragma once
// A mission-place marker below "Missions"; the minimap draws it with its ID.
#include <string>

#include "engine/scene/Behaviour.h"

class StartMission : public eng::Behaviour {
public:
    int ID = 1;
    std::string Desc;
    eng::Ref<eng::GameObject> HideObject_M;
    float Speed_M = 0;
    float CamAngleY = 0;
    eng::Ref<eng::GameObject> ReSpawn;
    eng::Ref<eng::GameObject> SpawnStart;
};
