#pragma once
// One dispatchable patrol call, placed below the dispatcher at its place in
// the city. The scene fills the first group of fields; the dispatcher fills
// the rest when it prepares an offer.
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/core/Config.h"

class TSSimpleCar;

class OneRMission : public eng::Behaviour {
public:
    int ID = 0;
    Config::MissionType Type = Config::MissionType::Arrest;
    std::string Titre911;
    std::string DefaultObjectif;
    std::string SecondObjectif;
    std::string Message911;
    int DefaultCoin = 0;
    bool Traffic = true;
    float Speed = 0;  // true km/h speed cap during the call; 0: none
    int PrefabID = 0;
    int EarnCoin = 0;
    int ArrestProfile = 0;
    eng::Ref<TSSimpleCar> ArrestCar;
    float Timeleft = 0;
};

// Groups missions below the dispatcher; no effect on dispatch.
class OneTypeMission : public eng::Behaviour {
public:
    Config::MissionType Type = Config::MissionType::Arrest;
};
