#include "content/provingground/HandlingRuns.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/provingground/ProvingGround.h"
#include "content/provingground/ProvingGroundLayout.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"

namespace content::proving {

namespace {
constexpr float kFixed = eng::Time::fixedDeltaTime;
int stepsFor(float seconds) { return int(seconds / kFixed + 0.5f); }
float headingOf(const eng::Vec3& v) { return std::atan2(v.x, v.z) * eng::kRad2Deg; }
// Where the held turns start: the open infield south of the loop, heading
// north, with the ramp far enough ahead for the widest turn.
constexpr float kTurnX = -20, kTurnZ = -150;
constexpr float kApproach = 1.f;  // seconds of throttle against a cap before the turn
}  // namespace

HandlingRuns::HandlingRuns() {
    Config::ResetToInitialValues();
    Config::PadMode = 1;  // the keyboard's mode
    eng::Assets::clearAll();
    rt_.addModule(&input_);
    rt_.addModule(&world_);
    registerProvingGround(rt_, 0);
    rt_.loadSceneNow(kSceneName);
    steps(3);
    useCar(1);
}

HandlingRuns::~HandlingRuns() { Config::ResetToInitialValues(); }

void HandlingRuns::steps(int n) { rt_.runFrames(n, kFixed); }

bool HandlingRuns::useCar(int number) {
    const std::string asset = "car/Car" + std::to_string(number);
    if (!eng::Assets::exists(asset)) return false;
    auto prefab = eng::Assets::LoadPrefab(asset);
    if (!prefab) return false;
    if (eng::GameObject* old = eng::GameObject::Find("Player")) {
        old->name = "RetiredPlayer";
        eng::Destroy(old);
    }
    eng::GameObject* player = eng::Instantiate(*prefab, kStart, eng::quatIdentity());
    if (!player) return false;
    player->name = "Player";
    steps(3);
    car_ = player->GetComponent<CarPhysics>();
    if (!car_) return false;
    Config::Step = Config::stepInGame;
    car_->InputBreak(0);
    return true;
}

void HandlingRuns::placeAt(float x, float z, float speed) {
    car_->transform().setPosition({x, 0.4f, z});
    car_->transform().setRotation(eng::quatIdentity());
    car_->thisRigidbody->setVelocity({0, 0, speed});
    car_->thisRigidbody->setAngularVelocity(eng::vec::zero);
}

HeldTurn HandlingRuns::holdRight(float shownKmh, bool fullThrottle, float seconds) {
    HeldTurn t;
    if (!car_) return t;
    eng::Rigidbody* rb = car_->thisRigidbody.get();
    const float v = shownKmh / Config::SpeedAdjust;
    // A second on the throttle against a cap at the entry speed, ending where
    // the turn starts: the wheels turn at road speed and the gearbox has found its gear.
    placeAt(kTurnX, kTurnZ - v * kApproach, v);
    const float cap = car_->GetMaxspeed();
    car_->SetMaxspeed(v * 3.6f);
    eng::InputInjector keys(input_);
    keys.pressKey(eng::Key::UpArrow);
    steps(stepsFor(kApproach));
    rb->setVelocity(car_->transform().forward() * v);
    rb->setAngularVelocity(eng::vec::zero);
    car_->SetMaxspeed(cap);
    if (!fullThrottle) keys.releaseKey(eng::Key::UpArrow);
    keys.pressKey(eng::Key::RightArrow);

    const float h0 = car_->transform().eulerAngles().y;
    const int n = stepsFor(seconds), lastSecond = n - stepsFor(1.f);
    float headingAtLast = h0, speedSum = 0;
    for (int i = 0; i < n; ++i) {
        steps(1);
        const eng::Vec3 vel = rb->velocity();
        const float speed = std::hypot(vel.x, vel.z);
        if (speed > 1.f)
            t.peakSlip = std::max(t.peakSlip, std::abs(eng::deltaAngle(headingOf(car_->transform().forward()), headingOf(vel))));
        if (i == lastSecond) headingAtLast = car_->transform().eulerAngles().y;
        if (i >= lastSecond) speedSum += speed;
    }
    const float h1 = car_->transform().eulerAngles().y;
    t.turned = eng::deltaAngle(h0, h1);
    const float yawRate = std::abs(eng::deltaAngle(headingAtLast, h1)) * eng::kDeg2Rad / (float(n - lastSecond) * kFixed);
    const float meanSpeed = speedSum / float(std::max(1, n - lastSecond));
    t.radius = yawRate > 1e-3f ? meanSpeed / yawRate : 1e9f;
    t.endSpeed = glm::length(rb->velocity());
    keys.releaseKey(eng::Key::RightArrow);
    keys.releaseKey(eng::Key::UpArrow);
    steps(1);
    return t;
}

float HandlingRuns::timeTo(float kmh) {
    if (!car_) return -1;
    eng::InputInjector keys(input_);
    keys.releaseKey(eng::Key::RightArrow);
    keys.releaseKey(eng::Key::UpArrow);
    // Standing still with the handbrake on until the wheels have stopped too
    // (they may still spin from the last run), then placed again at rest.
    car_->InputBreak(1);
    for (int i = 0; i < 2; ++i) {
        placeAt(kStart.x, kStart.z, 0);
        steps(stepsFor(1.f));
    }
    car_->InputBreak(0);
    car_->vehicleController->powertrain.reset();
    keys.pressKey(eng::Key::UpArrow);
    float time = -1;
    const int limit = stepsFor(20.f);
    for (int i = 1; i <= limit; ++i) {
        steps(1);
        if (car_->vehicleController->speedKmh() >= kmh) {
            time = float(i) * kFixed;
            break;
        }
    }
    keys.releaseKey(eng::Key::UpArrow);
    steps(1);
    return time;
}

}  // namespace content::proving
