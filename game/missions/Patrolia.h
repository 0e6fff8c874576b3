#pragma once
// The city's dispatcher ("Patrol"): in free driving it counts down to the next
// call, takes it from the fixed order saved in the profile, prepares it (for
// an arrest, a suspect among the live traffic) and offers it for 17 s.
// Acceptance hands over to the mission lifecycle; when a mission ends the
// lifecycle calls EndMission so the suspect is released and traffic resumes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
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
class Transform;
}  // namespace eng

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
    // is still live, active and not crashed, else chooses another (waiting,
    // beacon and pointer on, traffic paused as at acceptance); false when the
    // current mission is no arrest or no car can be its suspect.
    bool RearmArrest();

    // An offer is open.
    bool offerOpen() const { return TimeToAccept > 0; }
    // The player may answer it: open, with a mission, while driving freely.
    bool canAnswer() const;

    // One traffic car as the suspect choice weighs it.
    struct SuspectCandidate {
        bool eligible = false;
        eng::Vec3 position{0, 0, 0};
        float yaw = 0;  // degrees
    };
    // Index of the suspect among `cars`, visited in ring order from `start`:
    // the first eligible car well ahead (under 50 degrees off the nose, over
    // 25 m away, heading within 100 degrees of the player's), else the one
    // nearest the nose among those heading the same way, else the first
    // eligible one; -1 when none is eligible.
    static int ChooseSuspect(const std::vector<SuspectCandidate>& cars, int start, const eng::Vec3& playerPosition,
                             float playerYaw);
    // Free to become a suspect: arrestable, active, not crashed, not already one.
    static bool CanBeSuspect(const TSSimpleCar& car);
    // Seconds allowed to reach a place this far away.
    static float GoToTime(float distance);
    // Coins for arresting a suspect of this profile.
    static int ArrestReward(int profile);

    static constexpr float kAcceptSeconds = 17;
    static constexpr float kRetryWithoutSuspect = 4;

private:
    void refuseOffer();
    void markSuspect(TSSimpleCar& car, int cause);
    std::vector<TSSimpleCar*> suspectPool() const;
    bool isLive(const TSSimpleCar& car) const;
    eng::Transform* playerTransform() const;
    void drawDeveloperOverlay();

    int arrestCause_ = 0;  // cause of the current arrest, kept for a retry
    bool reportedNoOrder_ = false;
};
