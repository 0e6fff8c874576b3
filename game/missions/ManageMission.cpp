/*
 * Moves the player's car and the game's state between free driving, missions, refuelling and the
 * rank panel. A launch goes PreLaunchMission, LaunchLoadingMission, onClickLaunchMission; it ends
 * in WinMission or LostMission, whose dialogs lead to the onClick handlers for going on, retrying
 * or aborting. Config::Step and Config::MissionStep hold the state and decide which way an abort
 * or retry goes, so they must be set before those handlers run. SetupMission(true) at launch is
 * paired with SetupMission(false) in ClearMission, and lastPos and lastRot hold the place SpawnCar
 * can return the car to.
 */
#include "game/missions/ManageMission.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/core/MainCamera.h"
#include "game/core/Partner.h"
#include "game/core/Utils.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/missions/dialogs/LoadingMissionGui.h"
#include "game/missions/dialogs/LostGui.h"
#include "game/missions/dialogs/WinGui.h"
#include "game/missions/rank/MissionsGui.h"
#include "game/missions/rank/StarsMain.h"
#include "game/ui/CameraMove.h"
#include "game/ui/MapGui.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/MyPlayerManager.h"
#include "game/vehicle/PlayerMove.h"

namespace {

constexpr float kCoastDrag = 0.5f;
// Start value for the search in nearestSpawnPoint, in the measure Utils::DistanceFast returns:
// when every point is at this distance or beyond, the first one in the list is taken.
constexpr float kNoSpawnNearer = 10000.f;
constexpr float kCameraAbovePlace = 10.f;
constexpr float kCameraAboveHandOver = 30.f;

MyPlayerManager* player() { return Config::MyPlayer.get(); }
PlayerMove* playerMove() { return player() ? player()->playerMove.get() : nullptr; }
CarPhysics* carPhysics() { return player() ? player()->carPhysics.get() : nullptr; }
eng::Rigidbody* playerBody() {
    CarPhysics* car = carPhysics();
    return car ? car->thisRigidbody.get() : nullptr;
}
OneRMission* currentMission() { return Config::currentRMISSION.get(); }

void resetDriving(bool turn) {
    if (PlayerMove* move = playerMove()) move->Reset(turn);
}
void resetPhysics() {
    if (CarPhysics* car = carPhysics()) car->ResetPhysics();
}
void controls(bool on) {
    if (eng::GameObject* c = Config::AllControl.get()) c->SetActive(on);
}
void coast() {
    if (eng::Rigidbody* rb = playerBody()) rb->setDrag(kCoastDrag);
}
void stopBody() {
    if (eng::Rigidbody* rb = playerBody()) {
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
    }
}
void lightsOff() {
    if (MyPlayerManager* p = player())
        if (GyroManage* gyro = p->myGyro.get()) gyro->SetForceGyro(false);
}
void refuseOpenOffer() {
    if (Patrolia* dispatcher = Config::mySkidvane.get()) dispatcher->RefuseOpenOffer();
}
// One name for three uses that must agree: the asset under mission/, the instance's name, and the
// name ClearMission searches for. Prefab id 7 gives "M7-prefab".
std::string prefabName(int prefabId) { return "M" + std::to_string(prefabId) + "-prefab"; }

}  // namespace

ManageMission::ManageMission() {
    registerInvocable("LaunchLoadingMission", &ManageMission::LaunchLoadingMission);
    registerInvocable("LoadingFuelStart", &ManageMission::LoadingFuelStart);
}

void ManageMission::Awake() {
    Config::myMissionManager = this;
    constexpr const char* who = "Missions";
    if (eng::GameObject* click = partner::FindObject("ClicButton")) audioClic = click->GetComponent<eng::AudioSource>();
    myMap = partner::Find<MapGui>("MapButton", who);
    myLoadingMissionGui = partner::Find<LoadingMissionGui>("LoadingMissionBox", who);
    myWinGui = partner::Find<WinGui>("WinBox", who);
    myLostGui = partner::Find<LostGui>("LostBox", who);
    myMissions = partner::Find<MissionsGui>("MissionsBox", who);
    starsMain = partner::Find<StarsMain>("MainStars", who);
    if (eng::GameObject* camera = findMainCamera()) myCam = camera->GetComponent<CameraMove>();
    if (eng::GameObject* ad = partner::FindObject("IASAdvertWinLost")) ad->SetActive(false);
    if (allSpawnSpot.empty()) {
        // The city's respawn points are the children of "SpawnPoints".
        if (eng::GameObject* spawns = partner::FindObject("SpawnPoints"))
            for (eng::Transform* t : spawns->transform().children()) allSpawnSpot.push_back(t);
    }
    if (allSpawnSpot.empty()) eng::logLine("Missions: no spawn points, the car stays where it is");
}

void ManageMission::Start() { TrafficCars = partner::FindObject("TrafficCarsContainer"); }

void ManageMission::Update() {
    // The first placement waits for the frame's Update so that it follows
    // every first-frame set-up, the player root's included (it hides the
    // controls, and this placement is what shows them).
    if (placedOnce_) return;
    placedOnce_ = true;
    if (!DontSpawnCarPos) SpawnCar(nullptr, false);
    if (DontSpawnMission) {
        Patrolia* dispatcher = Config::mySkidvane.get();
        if (dispatcher && dispatcher->DirectMission) {
            // The scenario already stands in the scene: it is hidden here and shown by
            // onClickLaunchMission instead of being instantiated.
            currentPrefabMission = partner::FindObject(prefabName(dispatcher->DirectMission->PrefabID));
            if (eng::GameObject* m = currentPrefabMission.get()) m->SetActive(false);
        }
    }
}

std::shared_ptr<eng::ui::Sprite> ManageMission::RankPicture(int rankPoints) const {
    if (Ranks.empty()) return nullptr;
    // Clamped so that any negative count gives picture 0 and the highest counts give picture
    // NB_RANK. Counts from 0 to PALIER_RANK - 1 give picture 1, the next PALIER_RANK counts
    // picture 2. A shorter Ranks list repeats its last picture.
    const int points = std::clamp(rankPoints, -1, PALIER_RANK * NB_RANK - 1);
    const int index = points < 0 ? 0 : points / PALIER_RANK + 1;
    return Ranks[std::size_t(std::min<int>(index, int(Ranks.size()) - 1))];
}

// --- placement ---------------------------------------------------------------------

void ManageMission::placeAt(const eng::Vec3& position, const eng::Quat& rotation) {
    MyPlayerManager* p = player();
    if (!p) return;
    p->transform().setRotation(rotation);
    p->transform().setPosition(position);
    if (CameraMove* cam = myCam.get()) cam->currentHeight = position.y + kCameraAbovePlace;
    Config::refreshObjectQualityTime = 999.f;  // culling catches up on the next frame
}

void ManageMission::savePosition() {
    if (MyPlayerManager* p = player()) {
        lastRot = p->transform().rotation();
        lastPos = p->transform().position();
    }
}

eng::Transform* ManageMission::nearestSpawnPoint() const {
    if (allSpawnSpot.empty()) return nullptr;
    MyPlayerManager* p = player();
    if (!p) return allSpawnSpot.front();
    const eng::Vec3 from = p->transform().position();
    eng::Transform* best = allSpawnSpot.front();
    float bestDistance = kNoSpawnNearer;
    for (eng::Transform* t : allSpawnSpot) {
        const float d = Utils::DistanceFast(from, t->position());
        if (d < bestDistance) {  // ties keep the earlier point
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

// Puts the car down and returns to free driving. With spawnLastPos the place comes from
// savePosition, so that must have run before; otherwise a null spawn means the nearest spawn
// point. When there is no point at all the car stays where it is, but the state, stars, controls
// and speed are still reset.
void ManageMission::SpawnCar(eng::Transform* spawn, bool spawnLastPos) {
    if (spawnLastPos) {
        placeAt(lastPos, lastRot);
    } else {
        if (!spawn) spawn = nearestSpawnPoint();
        if (spawn) placeAt(spawn->position(), spawn->rotation());
    }
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    if (StarsMain* stars = starsMain.get()) stars->ActiveAllStars(true);
    resetDriving(false);
    controls(true);
    stopBody();
}

// Places the car without touching Config::Step or MissionStep, so a running mission goes on; a
// null spawn only stops the car.
void ManageMission::SpawnCarMission(eng::Transform* spawn) {
    if (spawn) placeAt(spawn->position(), spawn->rotation());
    resetDriving(false);
    stopBody();
}

// --- launching -------------------------------------------------------------------------

void ManageMission::PreLaunchMission() {
    coast();
    controls(false);
    Config::MissionStep = Config::mstepLoading;
    Config::Step = Config::stepLoadingMission;
    if (auto* accept = GetComponent<eng::AudioSource>()) accept->Play();
    resetDriving(false);
    // The car gets one second to slow down before the dialog opens. Step already says loading, so
    // an abort in that second takes the loading branch of onClickAbortMission and cancels this
    // call.
    Invoke("LaunchLoadingMission", 1.f);
    // Saved now for an abort during the wait; LaunchLoadingMission saves again because the car may
    // have rolled on.
    savePosition();
}

// Also called directly by RetryMission, so it saves the place the retried mission starts from.
void ManageMission::LaunchLoadingMission() {
    resetPhysics();
    savePosition();
    if (LoadingMissionGui* dialog = myLoadingMissionGui.get()) dialog->showLoadingMission(true, 0);
}

void ManageMission::onClickLaunchMission() {
    if (LoadingMissionGui* dialog = myLoadingMissionGui.get()) dialog->showLoadingMission(false, 0);
    if (StarsMain* stars = starsMain.get()) stars->ActiveAllStars(false);
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepInGame;
    controls(true);
    const OneRMission* mission = currentMission();
    const int n = mission ? mission->PrefabID : 0;
    bool scenario = false;
    if (DontSpawnMission && currentPrefabMission) {
        currentPrefabMission->SetActive(true);
        scenario = true;
    } else if (n != 0) {
        scenario = instantiateMission(n);
    }
    // Runs even when no scenario was found, because the abort below goes through ClearMission,
    // which puts back old_speed and the traffic.
    SetupMission(true);
    if (MapGui* map = myMap.get()) map->isActive = false;
    if (!scenario && mission) {
        // Without its scenario nothing could ever win or lose this call.
        eng::logLine("Missions: call " + std::to_string(mission->ID) + " has no scenario (asset mission/" + prefabName(n) +
                     "), called off");
        onClickAbortMission();
    }
}

// True only when an instance now stands in the scene; a missing asset or a failed load returns
// false and the caller calls the mission off.
bool ManageMission::instantiateMission(int prefabId) {
    const std::string path = "mission/" + prefabName(prefabId);
    if (!eng::Assets::exists(path)) return false;
    auto prefab = eng::Assets::LoadPrefab(path);
    eng::GameObject* instance = prefab ? eng::Instantiate(*prefab) : nullptr;
    if (!instance) return false;
    instance->name = prefabName(prefabId);
    return true;
}

// Calls must come in pairs. If the car's limit is 50 and the mission's 30, true stores 50 and sets
// 30, and false sets 50 again; a second true without a false would store 30 as the old limit. A
// mission speed of 0 means no cap, and the limit is left alone both times.
void ManageMission::SetupMission(bool setup) {
    const OneRMission* mission = currentMission();
    CarPhysics* car = carPhysics();
    const float speedCap = mission ? mission->Speed : 0.f;
    if (setup) {
        if (car) old_speed = car->GetMaxspeed();
        if (eng::GameObject* traffic = TrafficCars.get()) traffic->SetActive(!mission || mission->Traffic);
        if (car && speedCap != 0.f) car->SetMaxspeed(speedCap);
    } else {
        if (car && speedCap != 0.f) car->SetMaxspeed(old_speed);
        if (eng::GameObject* traffic = TrafficCars.get()) traffic->SetActive(true);
    }
}

// --- results ------------------------------------------------------------------------------

void ManageMission::WinMission() {
    Config::Step = Config::stepWinMission;
    Config::MissionStep = Config::mstepEnd;
    if (WinGui* dialog = myWinGui.get()) dialog->showWin(true);
    resetDriving(true);
    controls(false);
    coast();
}

void ManageMission::onClickWinEndMission() {
    resetPhysics();
    if (WinGui* dialog = myWinGui.get()) dialog->showWin(false);
    ClearMission();
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    if (StarsMain* stars = starsMain.get()) stars->ActiveAllStars(true);
    controls(true);
    if (MyPlayerManager* p = player()) {
        // The zero vector means no hand-over position and the identity no rotation, so neither can
        // be asked for as a value. Each is reset once used, or the next win would move the car
        // there again.
        if (Config::ForcePositionCopter != eng::Vec3(0, 0, 0)) {
            p->transform().setPosition(Config::ForcePositionCopter);
            if (CameraMove* cam = myCam.get()) cam->currentHeight = Config::ForcePositionCopter.y + kCameraAboveHandOver;
            Config::ForcePositionCopter = eng::Vec3(0, 0, 0);
        }
        if (Config::ForceRotationCopter != eng::quatIdentity()) {
            p->transform().setRotation(Config::ForceRotationCopter);
            Config::ForceRotationCopter = eng::quatIdentity();
        }
    }
    Config::refreshObjectQualityTime = 999.f;
}

// Leaves Config::MissionStep alone: onClickLostEndRetry and onClickAbortMission read it to tell a
// lost mission from a mishap in free driving.
void ManageMission::LostMission() {
    refuseOpenOffer();
    // A sunk car must not be retried or left where it went down.
    CarPhysics* car = carPhysics();
    // Stored now, because the dialog's handlers call ResetPhysics before they come to leaveWater.
    lostInWater_ = car && car->IsSinking();
    coast();
    Config::Step = Config::stepFinFailed;
    controls(false);
    resetDriving(false);
    if (LostGui* dialog = myLostGui.get()) dialog->showLost(true);
}

void ManageMission::leaveWater() {
    if (!lostInWater_) return;
    lostInWater_ = false;
    if (eng::Transform* spawn = nearestSpawnPoint()) {
        placeAt(spawn->position(), spawn->rotation());
        stopBody();
    }
}

void ManageMission::onClickLostEndRetry() {
    resetPhysics();
    if (LostGui* dialog = myLostGui.get()) dialog->showLost(false);
    if (Config::MissionStep != Config::mstepNone) {
        // Comes before RetryMission, whose loading step saves the car's place: it must be the
        // spawn point, not the water.
        leaveWater();
        RetryMission();
    } else {
        lostInWater_ = false;
        SpawnCar(nullptr, false);
    }
}

void ManageMission::onClickLostEndAbort() {
    resetPhysics();
    if (LostGui* dialog = myLostGui.get()) dialog->showLost(false);
    onClickAbortMission();
}

void ManageMission::clearHandOver() {
    Config::ForcePositionCopter = eng::Vec3(0, 0, 0);
    Config::ForceRotationCopter = eng::quatIdentity();
}

// Three cases. While loading, nothing has been set up, so the car goes back to its saved place and
// the dispatcher is told directly. In free driving it is only placed at a spawn point. In a
// running mission it stays where it is, or at the spawn point after sinking, and ClearMission
// takes the mission down.
void ManageMission::onClickAbortMission() {
    clearHandOver();
    if (Config::Step == Config::stepLoadingMission) {
        // Otherwise the launch still waiting from PreLaunchMission would open the dialog after the
        // abort.
        CancelInvoke();
        SpawnCar(nullptr, true);
        if (LoadingMissionGui* dialog = myLoadingMissionGui.get()) dialog->showLoadingMission(false, 0);
        if (Patrolia* dispatcher = Config::mySkidvane.get()) dispatcher->EndMission();
        return;
    }
    if (Config::MissionStep == Config::mstepNone) {
        lostInWater_ = false;
        SpawnCar(nullptr, false);
        return;
    }
    leaveWater();
    // SpawnCar(nullptr, true) reads the saved place, which still holds the launch position until
    // this line.
    savePosition();
    SpawnCar(nullptr, true);
    ClearMission();
}

// Undoes a launch: speed limit and traffic, scenario, map and dispatcher. The instance is looked
// up by name with inactive objects included, so a scenario that was switched off is removed as
// well.
void ManageMission::ClearMission() {
    SetupMission(false);
    if (const OneRMission* mission = currentMission(); mission && mission->PrefabID != 0)
        if (eng::GameObject* instance = eng::GameObject::FindIncludingInactive(prefabName(mission->PrefabID)))
            eng::Destroy(instance, 0.f);
    if (DontSpawnMission && currentPrefabMission) currentPrefabMission->SetActive(false);
    if (MapGui* map = myMap.get()) map->isActive = true;
    if (Patrolia* dispatcher = Config::mySkidvane.get()) dispatcher->EndMission();
    lightsOff();
}

// Takes the old attempt down before loading it again, so that the next SetupMission(true) stores
// the car's own limit and not the mission's cap.
void ManageMission::RetryMission() {
    clearHandOver();
    ClearMission();
    const OneRMission* mission = currentMission();
    if (mission && mission->Type == Config::MissionType::Arrest) {
        Patrolia* dispatcher = Config::mySkidvane.get();
        if (!dispatcher || !dispatcher->RearmArrest()) {
            // No suspect left to chase: back to free driving, nothing lost.
            eng::logLine("Missions: no suspect for the retried arrest, back to patrol");
            // SpawnCar also sets the state to free driving and shows the controls, which the lost
            // dialog had hidden.
            SpawnCar(nullptr, true);
            return;
        }
    }
    Config::MissionStep = Config::mstepLoading;
    Config::Step = Config::stepLoadingMission;
    LaunchLoadingMission();
}

void ManageMission::onClickRetryingMission() {
    controls(false);
    resetPhysics();
    resetDriving(false);
    RetryMission();
}

void ManageMission::onClickRetryMission() {
    resetPhysics();
    if (WinGui* dialog = myWinGui.get()) dialog->showWin(false);
    RetryMission();
}

// --- refuel and rank panel ------------------------------------------------------------------

void ManageMission::LoadingRefuel() {
    refuseOpenOffer();
    controls(false);
    Config::Step = Config::stepRefuel;
    resetDriving(false);
    coast();
    if (NoFuelObj) eng::Instantiate(*NoFuelObj);
    Invoke("LoadingFuelStart", 1.8f);
}

void ManageMission::LoadingFuelStart() {
    // The same dialog as for a mission, with 1 for refuelling where a mission passes 0.
    if (LoadingMissionGui* dialog = myLoadingMissionGui.get()) dialog->showLoadingMission(true, 1);
}

void ManageMission::onClickLoadingRefuelEnd() {
    if (LoadingMissionGui* dialog = myLoadingMissionGui.get()) dialog->showLoadingMission(false, 1);
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    controls(true);
}

void ManageMission::onClickMissionsShow() {
    refuseOpenOffer();
    playClick();
    Config::Step = Config::stepShowMissions;
    // The car must not roll on unsteered behind the panel.
    resetDriving(false);
    coast();
    controls(false);
    if (MissionsGui* panel = myMissions.get()) panel->showMissions(true);
}

void ManageMission::onClickMissionsHide() {
    playClick();
    // MissionStep is left as it was; only Step changes here.
    Config::Step = Config::stepInGameButNotReady;
    controls(true);
    if (MissionsGui* panel = myMissions.get()) panel->showMissions(false);
}

void ManageMission::ActiveAllMissions(bool yes) {
    if (StarsMain* stars = starsMain.get()) stars->ActiveAllStars(yes);
}

void ManageMission::playClick() {
    if (eng::AudioSource* click = audioClic.get()) click->Play();
}
