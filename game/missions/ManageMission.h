#pragma once
// The life of a mission in the city ("Missions"): places the player's car,
// moves Config::Step and Config::MissionStep through their codes, shows and
// hides the controls, opens the loading, refuel, win, lost and rank dialogs,
// instantiates the accepted mission's asset "mission/M<n>-prefab" and removes
// it afterwards. Scenario scripts, the car and the buttons call its entries;
// it never decides a result by itself.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Sprite.h"

class CameraMove;
class LoadingMissionGui;
class LostGui;
class MapGui;
class MissionsGui;
class StarsMain;
class WinGui;
namespace eng {
class AudioSource;
}

class ManageMission : public eng::Behaviour {
public:
    std::vector<eng::Transform*> allSpawnSpot;  // the city's respawn points (scene objects, live with the scene)
    std::shared_ptr<eng::Prefab> NoFuelObj;      // notice created when the tank runs empty
    eng::Ref<LoadingMissionGui> myLoadingMissionGui;
    eng::Ref<WinGui> myWinGui;
    eng::Ref<LostGui> myLostGui;
    eng::Ref<MissionsGui> myMissions;
    eng::Quat lastRot = eng::quatIdentity();
    eng::Vec3 lastPos{0, 0, 0};
    eng::Ref<MapGui> myMap;
    eng::Ref<StarsMain> starsMain;
    eng::Ref<CameraMove> myCam;
    eng::Ref<eng::GameObject> TrafficCars;
    static constexpr int PALIER_RANK = 2000;
    static constexpr int NB_RANK = 12;
    static constexpr float COEF_LOST_RANK = 0.7f;
    // Entry 0: no rank yet (points -1); entry k: rank step k - 1 + 1.
    std::vector<std::shared_ptr<eng::ui::Sprite>> Ranks;
    bool DontSpawnCarPos = false;
    bool DontSpawnMission = false;
    eng::Ref<eng::GameObject> currentPrefabMission;
    eng::Ref<eng::AudioSource> audioClic;
    float old_speed = 0;

    ManageMission();
    void Awake() override;
    void Start() override;
    void Update() override;

    void SpawnCar(eng::Transform* spawn, bool spawnLastPos);
    void SpawnCarMission(eng::Transform* spawn);
    void PreLaunchMission();
    void LaunchLoadingMission();
    void onClickLaunchMission();
    void SetupMission(bool setup);
    void WinMission();
    void onClickWinEndMission();
    void LostMission();
    void onClickLostEndRetry();
    void onClickLostEndAbort();
    void onClickAbortMission();
    void ClearMission();
    void RetryMission();
    void onClickRetryingMission();
    void onClickRetryMission();
    void LoadingRefuel();
    void LoadingFuelStart();
    void onClickLoadingRefuelEnd();
    void onClickMissionsShow();
    void onClickMissionsHide();
    void ActiveAllMissions(bool yes);

    // The rank picture for these rank points (clamped into the table).
    std::shared_ptr<eng::ui::Sprite> RankPicture(int rankPoints) const;

private:
    void placeAt(const eng::Vec3& position, const eng::Quat& rotation);
    void savePosition();
    eng::Transform* nearestSpawnPoint() const;
    bool instantiateMission(int prefabId);
    void leaveWater();
    static void clearHandOver();
    void playClick();
    bool lostInWater_ = false;  // the last loss sank the car
    bool placedOnce_ = false;
};
