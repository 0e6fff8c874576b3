/*
 * Offers patrol calls to the player and runs the suspect side of arrest calls. While the player
 * drives freely a countdown leads to an offer: a mission is chosen, prepared and put in
 * Config::currentRMISSION, and a second countdown then waits for accept, refusal or timeout.
 * Accepting hands over to ManageMission; refusing or timing out clears the mission and restarts
 * the first countdown. An arrest borrows a car from the live traffic, marks it and must release it
 * through ArrestMissionEnd while Config::currentRMISSION still names the call, because the suspect
 * is found through it.
 */
#include "game/missions/Patrolia.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/immediate/Gui.h"
#include "game/core/Config.h"
#include "game/core/Param2Point.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/core/Utils.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/traffic/ArrestBeacon.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficManager.h"
#include "game/ui/MapGui.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {

using Type = Config::MissionType;
using Status = Config::ArrestStatusType;

// Profiles are drawn as 0..8; the same number picks the profile name in the message and the
// reward.
constexpr int kProfileCount = 9;
constexpr float kNextAfterAccept = 35;
constexpr int kNextAfterAcceptSpread = 8;  // 35..42 s
constexpr float kDirectResultDelay = 0.8f;
constexpr const char* kWho = "Patrol";

std::string timeLine(float seconds) { return texts::Format(TextId::CallTimeLeft, {Utils::FormatSeconds(seconds)}); }

}  // namespace

// The registered strings must match the names that Start passes to Invoke.
Patrolia::Patrolia() {
    registerInvocable("ShowDirectWin", &Patrolia::ShowDirectWin);
    registerInvocable("ShowDirectLose", &Patrolia::ShowDirectLose);
}

// The list is rebuilt from the children, so running this again does not duplicate missions. The
// canvas, traffic and beacon are looked up by name when the scene has not set them already.
void Patrolia::Awake() {
    Config::mySkidvane = this;
    allMissions.clear();
    for (OneRMission* m : gameObject()->GetComponentsInChildren<OneRMission>(true)) allMissions.push_back(m);
    myMap = partner::FindOptional<MapGui>("MapButton");
    if (!myMissionUI) myMissionUI = partner::Find<CanvasMission>("CanvasMission", kWho);
    if (!myFTS) myFTS = partner::Find<TrafficManager>("TrafficCarsContainer", kWho);
    if (!myArrestBeacon) myArrestBeacon = partner::Find<ArrestBeacon>(ArrestBeacon::kObjectName, kWho);
    TimeBeforeMission = TimeBeforeMissionAwake;
}

void Patrolia::Start() {
    if (IsDebug) {
        LaunchInstruction(-1);
        if (DirectWin) Invoke("ShowDirectWin", kDirectResultDelay);
        if (DirectLose) Invoke("ShowDirectLose", kDirectResultDelay);
    }
    if (CanvasMission* ui = myMissionUI.get()) ui->RefreshTotalCoin();
}

void Patrolia::Update() {
    const float dt = eng::Time::deltaTime();
    if (TimeToAccept > 0) {
        TimeToAccept -= dt;
        if (CanvasMission* ui = myMissionUI.get()) ui->RefreshTimeAccept(TimeToAccept);
        // The timeout is the dispatcher's own answer: it closes the offer whatever the screen.
        if (TimeToAccept <= 0) refuseOffer();
    }
    // The countdown to the next call stands still whenever a mission step is active, so the delay
    // set on accepting is spent in free driving and not during the mission.
    const bool freeDriving = Config::MissionStep == Config::mstepNone &&
                             (Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady);
    // Testing for a value above zero before subtracting makes the launch happen once. The
    // countdown then rests at or below zero while the offer is open, until an answer or a failed
    // launch sets it again.
    if (!IsDebug && freeDriving && TimeBeforeMission > 0) {
        TimeBeforeMission -= dt;
        if (TimeBeforeMission <= 0) LaunchInstruction(-1);
    }
}

// --- offering -------------------------------------------------------------------------

void Patrolia::LaunchInstruction(int id) {
    // Outside developer mode the id is ignored and the stored order decides. In developer mode -1
    // means DirectMission and other values are looked up as mission IDs.
    OneRMission* mission = IsDebug ? (id == -1 ? DirectMission.get() : GetMissionFromID(id)) : ChoosePredefinedMission();
    Config::currentRMISSION = mission;
    if (mission && InitMission(*mission)) {
        if (MapGui* map = myMap.get()) map->isActive = false;
        TimeToAccept = kAcceptSeconds;
        if (CanvasMission* ui = myMissionUI.get()) {
            ui->LaunchInstruction(false);
            ui->RefreshTimeAccept(TimeToAccept);
        }
        if (eng::AudioSource* call = InstructionBegin.get()) call->Play();
        return;
    }
    // Reached when there is no mission or no car fits an arrest. The stored position has already
    // moved on, so the next attempt takes the following entry of the order instead of repeating
    // this one.
    TimeBeforeMission = kRetryWithoutSuspect;
    Config::currentRMISSION.reset();
}

// Walks MissionOrderID in a circle, with the position kept in the profile. With three entries, a
// stored 2 yields entry 2 and saves 3; the next call reads 3, wraps to entry 0 and saves 1. The
// position is saved before the player answers, so a declined call still counts as used.
OneRMission* Patrolia::ChoosePredefinedMission() {
    const int length = int(MissionOrderID.size());
    if (length == 0) {
        // Launching is retried again and again, so the flag keeps this message to a single log
        // entry.
        if (!reportedNoOrder_) eng::logLine("Patrol: the mission order is empty, no call is offered");
        reportedNoOrder_ = true;
        return nullptr;
    }
    int k = profile::Get(profile::currentMission);
    if (k < 0 || k > length) {
        // A damaged or edited profile; the stored value equal to the length is the order's own wrap.
        eng::logLine("Patrol: stored mission position " + std::to_string(k) + " is outside the order of " +
                     std::to_string(length) + ", starting again at 0");
        k = 0;
    } else if (k == length) {
        k = 0;
    }
    profile::Set(profile::currentMission, k + 1);
    profile::Flush();
    return GetMissionFromID(MissionOrderID[std::size_t(k)]);
}

// An unknown ID falls back to the first mission that still exists, so null means that none is
// left.
OneRMission* Patrolia::GetMissionFromID(int id) {
    for (const eng::Ref<OneRMission>& ref : allMissions)
        if (OneRMission* m = ref.get(); m && m->ID == id) return m;
    eng::logLine("Error, no mission ID");
    for (const eng::Ref<OneRMission>& ref : allMissions)
        if (OneRMission* m = ref.get()) return m;
    return nullptr;
}

// Fills the fields that the offer shows and the mission uses. False comes from an arrest without a
// suspect; the other types need no car.
bool Patrolia::InitMission(OneRMission& mission) {
    switch (mission.Type) {
        case Type::Arrest: {
            // The cause index is kept in arrestCause_ because it selects both the message text and
            // the roof material, and RearmArrest needs the same one later. With no causes listed,
            // the text is empty and the index is 0.
            const int p = Utils::nbRandom(kProfileCount);
            const int causes = int(ArrestCause.size());
            const int c = causes > 0 ? Utils::nbRandom(causes) : 0;
            mission.ArrestProfile = p;
            const std::string cause = causes > 0 ? ArrestCause[std::size_t(c)] : std::string();
            mission.Message911 = texts::Format(TextId::ArrestMessage, {cause, Config::ProfileTypeName(p)});
            mission.EarnCoin = ArrestReward(p);
            mission.SecondObjectif = timeLine(mission.Timeleft);
            arrestCause_ = c;
            mission.ArrestCar = ArrestMissionInit(c);
            return bool(mission.ArrestCar);
        }
        case Type::GoA: {
            mission.EarnCoin = mission.DefaultCoin;
            // The distance is a straight line, not a route. Without a player it counts as 0, which
            // gives the minimum time.
            const eng::Transform* player = playerTransform();
            const float d = player ? glm::length(mission.transform().position() - player->position()) : 0.f;
            mission.Timeleft = GoToTime(d);
            mission.SecondObjectif = timeLine(mission.Timeleft);
            return true;
        }
        case Type::ReachSpeed:
            mission.EarnCoin = mission.DefaultCoin;
            mission.SecondObjectif = timeLine(mission.Timeleft);
            return true;
        case Type::Escort:
        case Type::Checkpoint:
            mission.EarnCoin = mission.DefaultCoin;
            return true;
    }
    return true;
}

// Allows a minute per 1750 units plus 14 s, kept within 20..240 s. A distance of 875 gives 30 + 14
// = 44 s; anything up to 175 gives the 20 s floor.
float Patrolia::GoToTime(float distance) { return std::clamp(distance / 1750.f * 60.f + 14.f, 20.f, 240.f); }

// The comparisons rely on the order of ProfileType: moving an enumerator changes the rewards.
int Patrolia::ArrestReward(int profile) {
    if (profile <= int(Config::ProfileType::Novice)) return 800;
    if (profile <= int(Config::ProfileType::Drunk)) return 900;
    return 1000;
}

// --- answering ------------------------------------------------------------------------

bool Patrolia::canAnswer() const {
    // Outside free driving an answer would stop the car under a dialog, resume
    // nothing at time scale 0, or start a mission over another one.
    return offerOpen() && Config::currentRMISSION && Config::MissionStep == Config::mstepNone &&
           (Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady);
}

// canAnswer guarantees that a current mission exists. Clearing TimeToAccept first stops Update
// from timing out a call that has just been accepted. Config::currentRMISSION stays set, since
// EndMission and RearmArrest work from it.
void Patrolia::OnClickAcceptMission() {
    if (!canAnswer()) return;
    const OneRMission* mission = Config::currentRMISSION.get();
    TimeToAccept = 0;
    if (auto fade = eng::Assets::LoadPrefab("Fade")) eng::Instantiate(*fade);
    if (ManageMission* lifecycle = Config::myMissionManager.get()) lifecycle->PreLaunchMission();
    EndInstruction();
    if (CanvasMission* ui = myMissionUI.get()) ui->ShowDialog(-1);
    if (mission->Type == Type::Arrest) PauseTraffic(true, false);
    TimeBeforeMission = kNextAfterAccept + float(Utils::nbRandom(kNextAfterAcceptSpread));
}

void Patrolia::OnClickRefuseMission() {
    if (canAnswer()) refuseOffer();
}

// Unlike the button handler, this closes the offer whatever the game step.
void Patrolia::RefuseOpenOffer() {
    if (offerOpen()) refuseOffer();
}

// The suspect must be released before Config::currentRMISSION is reset, because ArrestMissionEnd
// reaches the car through it; in the other order the car would stay in Wait and never be eligible
// again.
void Patrolia::refuseOffer() {
    TimeToAccept = 0;
    EndInstruction();
    if (eng::AudioSource* end = InstructionEnd.get()) end->Play();
    if (const OneRMission* mission = Config::currentRMISSION.get(); mission && mission->Type == Type::Arrest)
        ArrestMissionEnd();
    Config::currentRMISSION.reset();
    TimeBeforeMission = TimeBeforeMissionAfterDecline;
}

// Shared by accepting and refusing. It turns the map back on, which LaunchInstruction switched off
// for the offer.
void Patrolia::EndInstruction() {
    if (MapGui* map = myMap.get()) map->isActive = true;
    if (CanvasMission* ui = myMissionUI.get()) ui->EndInstruction();
    if (eng::AudioSource* call = InstructionBegin.get(); call && call->isPlaying()) call->Stop();
}

// Undoes the traffic pause and the suspect marking made for an arrest. The mission itself remains
// current, so a later RearmArrest can still set up the same call.
void Patrolia::EndMission() {
    if (const OneRMission* mission = Config::currentRMISSION.get(); mission && mission->Type == Type::Arrest) {
        PauseTraffic(false, false);
        ArrestMissionEnd();
    }
    if (CanvasMission* ui = myMissionUI.get()) ui->ShowDialog(0);
}

// --- the suspect ----------------------------------------------------------------------

bool Patrolia::CanBeSuspect(const TSSimpleCar& car) {
    // A crashed car never flees, and a car already in an arrest is not free.
    return car.CanBeArrested && car.gameObject()->activeInHierarchy() && !car.crashed && car.ArrestStatus == Status::None;
}

// Returns an index into cars, or -1 when the list is empty or nothing is eligible. The first car
// in walking order that is ahead, more than 25 away and heading roughly the player's way wins at
// once. Failing that, the car nearest the nose with such a heading is taken, and as a last resort
// the first eligible one.
int Patrolia::ChooseSuspect(const std::vector<SuspectCandidate>& cars, int start, const eng::Vec3& playerPosition,
                            float playerYaw) {
    const int n = int(cars.size());
    if (n == 0) return -1;
    // Brings any start into 0..n-1, negatives included: with five cars, 7 becomes 2 and -1 becomes
    // 4.
    start = ((start % n) + n) % n;
    int chosen = -1;
    float best = 180;
    Param2Point bearing;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        const SuspectCandidate& car = cars[std::size_t(i)];
        if (!car.eligible) continue;
        if (chosen < 0) chosen = i;
        bearing.calculParam(playerPosition, car.position, playerYaw);
        const float offNose = std::abs(bearing.angleXZ);
        // The difference is taken around the circle, so yaws of 350 and 10 are 20 degrees apart,
        // not 340.
        const float heading = std::abs(eng::deltaAngle(playerYaw, car.yaw));
        // Suppose all headings fit and the walk meets A at 70 degrees, B at 30 degrees but 10
        // away, then C at 40 degrees and 60 away. A and then B become the fallback, but C is
        // returned, as B is too close.
        if (offNose < 50 && bearing.distanceXZ > 25 && heading < 100) return i;
        if (offNose < best && heading < 100) {
            chosen = i;
            best = offNose;
        }
    }
    return chosen;
}

// Clearing currentArrestCar first means a failed search leaves no old suspect behind.
TSSimpleCar* Patrolia::ArrestMissionInit(int cause) {
    const std::vector<TSSimpleCar*> cars = suspectPool();
    currentArrestCar.reset();
    std::vector<SuspectCandidate> candidates;
    candidates.reserve(cars.size());
    // Ineligible cars are added too, so that a candidate's index is also its index in cars.
    for (const TSSimpleCar* car : cars) {
        const eng::Transform& t = car->gameObject()->transform();
        candidates.push_back({CanBeSuspect(*car), t.position(), t.eulerAngles().y});
    }
    const eng::Transform* player = playerTransform();
    // The random start varies the choice when several cars would do.
    const int start = cars.empty() ? 0 : Utils::nbRandom(int(cars.size()));
    const int chosen = ChooseSuspect(candidates, start, player ? player->position() : eng::Vec3(0, 0, 0),
                                     player ? player->eulerAngles().y : 0.f);
    if (chosen < 0) {
        eng::logLine("Error, no arrest car founded");
        return nullptr;
    }
    TSSimpleCar* suspect = cars[std::size_t(chosen)];
    currentArrestCar = suspect;
    markSuspect(*suspect, cause);
    return suspect;
}

// currentArrestCar must already be this car: the final call lights the roof beacon through that
// field, not through the parameter. The Wait status also keeps the car out of later suspect
// searches.
void Patrolia::markSuspect(TSSimpleCar& car, int cause) {
    car.SetArrestStatus(Status::Wait);
    if (ArrestBeacon* pointer = myArrestBeacon.get()) {
        // Hidden first: hiding forgets the target.
        pointer->Show(false);
        pointer->InitSetTarget(car.ArrestBeacon ? car.ArrestBeacon.get() : car.gameObject());
    }
    // A cause without a matching material leaves the roof beacon as it is.
    if (eng::MeshRenderer* roof = car.ArrestBeaconRenderer.get(); roof && cause >= 0 && std::size_t(cause) < matArrestBeacon.size())
        roof->setSharedMaterial(matArrestBeacon[std::size_t(cause)]);
    DelayShowArrestBeacon();
}

void Patrolia::DelayShowArrestBeacon() {
    if (ArrestBeacon* pointer = myArrestBeacon.get()) pointer->Show(true);
    if (TSSimpleCar* car = currentArrestCar.get())
        if (eng::GameObject* roof = car->ArrestBeacon.get()) roof->SetActive(true);
}

// Setting the status back to None makes the car eligible again. The pointer is hidden even when
// the mission has no car.
void Patrolia::ArrestMissionEnd() {
    CancelInvoke();
    const OneRMission* mission = Config::currentRMISSION.get();
    TSSimpleCar* car = mission ? mission->ArrestCar.get() : nullptr;
    if (car) car->SetArrestStatus(Status::None);
    if (ArrestBeacon* pointer = myArrestBeacon.get()) pointer->Show(false);
    if (car)
        if (eng::GameObject* roof = car->ArrestBeacon.get()) roof->SetActive(false);
}

// Sets the same arrest up again. The old suspect is kept if it is still live, active and not
// crashed; otherwise another is searched for with the same cause, so the message's cause still
// holds. InitMission is not repeated, so profile and reward stay too. False means that the call is
// no arrest or no replacement was found, and traffic is then not paused.
bool Patrolia::RearmArrest() {
    OneRMission* mission = Config::currentRMISSION.get();
    if (!mission || mission->Type != Type::Arrest) return false;
    TSSimpleCar* car = mission->ArrestCar.get();
    if (car && isLive(*car) && car->gameObject()->activeInHierarchy() && !car->crashed) {
        currentArrestCar = car;
        markSuspect(*car, arrestCause_);
    } else {
        car = ArrestMissionInit(arrestCause_);
        mission->ArrestCar = car;
        if (!car) return false;
    }
    PauseTraffic(true, false);
    if (CanvasMission* ui = myMissionUI.get()) ui->ShowDialog(-1);
    return true;
}

// Acts on the cars that are live at this moment, so pausing and resuming may reach different sets.
void Patrolia::PauseTraffic(bool yes, bool setSpeedInit) {
    for (TSSimpleCar* car : suspectPool()) car->SetPause(yes, setSpeedInit);
}

// Without a traffic manager the pool is empty, which makes an arrest offer fail in InitMission.
std::vector<TSSimpleCar*> Patrolia::suspectPool() const {
    const TrafficManager* traffic = myFTS.get();
    return traffic ? traffic->liveCars() : std::vector<TSSimpleCar*>{};
}

// Compares addresses with the current pool, since a reference to a car can still resolve after the
// car has left the live traffic.
bool Patrolia::isLive(const TSSimpleCar& car) const {
    const std::vector<TSSimpleCar*> cars = suspectPool();
    return std::find(cars.begin(), cars.end(), &car) != cars.end();
}

// May return null; callers then use the origin, a yaw of 0 or a distance of 0.
eng::Transform* Patrolia::playerTransform() const {
    if (MyPlayerManager* player = Config::MyPlayer.get()) return &player->transform();
    eng::GameObject* car = eng::GameObject::Find("Player");
    return car ? &car->transform() : nullptr;
}

// --- developer mode -------------------------------------------------------------------

void Patrolia::ShowDirectWin() {
    if (ManageMission* lifecycle = Config::myMissionManager.get()) lifecycle->WinMission();
}

// The reason is written first so that it is in place when LostMission runs.
void Patrolia::ShowDirectLose() {
    Config::failedExplication = "DEBUG";
    if (ManageMission* lifecycle = Config::myMissionManager.get()) lifecycle->LostMission();
}

void Patrolia::OnGUI() {
    if (IsDebug) drawDeveloperOverlay();
}

void Patrolia::drawDeveloperOverlay() {
    if (Config::guiskin) eng::GUI::skin = Config::guiskin;
    eng::GUIStyle& label = eng::GUI::currentSkin().GetStyle("GameLabelMission");
    // A row along the bottom-left of the virtual screen, scaled like the other hand-placed widgets.
    const float wr = Config::WidthRatio, hr = Config::HeightRatio;
    // Columns are 56 virtual units apart and 50 wide, leaving a gap of 6; column 2 starts at 10 +
    // 112 = 122 before scaling.
    auto cell = [&](int column) {
        return eng::Rect{(10.f + 56.f * float(column)) * wr, (Config::FictifHeight - 150.f) * hr, 50.f * wr, 36.f * hr};
    };
    if (eng::GUI::Button(cell(0), "--")) --nbmission;
    eng::GUI::Label(cell(1), std::to_string(nbmission), label);
    if (eng::GUI::Button(cell(2), "++")) ++nbmission;
    if (eng::GUI::Button(cell(3), "GO")) {
        // A second call over an open one would leave its suspect waiting for good.
        RefuseOpenOffer();
        // nbmission is a mission ID, not a list index, and has no limits: -1 launches
        // DirectMission and an unknown ID ends at the first existing mission.
        LaunchInstruction(nbmission);
    }
    eng::GUI::Button(cell(4), "Reset");  // kept from the tool's layout; does nothing
}
