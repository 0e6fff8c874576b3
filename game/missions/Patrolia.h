#pragma once
// The city's dispatcher ("Patrol"): in free driving it counts down to the next
// call, takes it from the fixed order saved in the profile, prepares it (for
// an arrest, a suspect among the live traffic) and offers it for 17 s.
// Acceptance hands over to the mission lifecycle; when a mission ends the
// lifecycle calls EndMission so the suspect is released and traffic resumes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

class ArrestBeacon;
class CanvasMission;
class MapGui;
class OneRMission;
class TrafficManager;
class TSSimpleCar;
namespace eng {
class AudioSource;
}

class Patrolia : public eng::Behaviour {
public:
    eng::Ref<CanvasMission> myMissionUI;
    eng::Ref<eng::AudioSource> InstructionBegin;
    eng::Ref<eng::AudioSource> InstructionEnd;
    std::vector<int> MissionOrderID;
    float TimeBeforeMissionAfterDecline = 10;
    float TimeBeforeMissionAwake = 10;
    float TimeBeforeMission = 10;
    bool IsDebug = false;
    eng::Ref<OneRMission> DirectMission;
    bool DirectWin = false;
    bool DirectLose = false;
    std::vector<std::string> ArrestCause;
    eng::Ref<TrafficManager> myFTS;
    eng::Ref<ArrestBeacon> myArrestBeacon;
    std::vector<std::shared_ptr<eng::Material>> matArrestBeacon;
    float TimeToAccept = 0;
    eng::Ref<MapGui> myMap;
    std::vector<eng::Ref<OneRMission>> allMissions;
    int nbmission = 0;
    eng::Ref<TSSimpleCar> currentArrestCar;

    Patrolia();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void LaunchInstruction(int id);
    void OnClickAcceptMission();
    void OnClickRefuseMission();
    void EndInstruction();
    void EndMission();
    OneRMission* GetMissionFromID(int id);
    OneRMission* ChoosePredefinedMission();
    bool InitMission(OneRMission& mission);
    TSSimpleCar* ArrestMissionInit(int cause);
    void DelayShowArrestBeacon();
    void ArrestMissionEnd();
    void PauseTraffic(bool yes, bool setSpeedInit);
    void ShowDirectWin();
    void ShowDirectLose();
    // Refuses the open offer, if any, when another screen (refuel, loss,
    // rank panel, pause) takes over the game.
    void RefuseOpenOffer();
    // A retried arrest needs its suspect back: re-arms the same car when it
    // can still flee, else chooses another; false when there is none.
    bool RearmArrest();

    // An offer is open and may still be answered.
    bool offerOpen() const { return TimeToAccept > 0; }
};
