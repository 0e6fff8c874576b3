#include "game/vehicle/CarPhysics.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/render/CubeMap.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/Texts.h"
#include "game/core/Utils.h"
#include "game/garage/PaintedTextureFile.h"
#include "game/missions/ManageMission.h"
#include "game/vehicle/CarInfoInGame.h"

namespace {
constexpr float kDrivingDrag = 0.05f;
constexpr float kCoastingDrag = 0.2f;
constexpr float kDrivingAngularDrag = 0.5f;
constexpr float kFullSpeed = 30.f;  // m/s that count as full speed for effects

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.f; }
}  // namespace

// --- damage event ----------------------------------------------------------------

int CarPhysics::DamageEvent::add(std::function<void()> callback) {
    if (!callback) return 0;
    subscribers_.emplace_back(next_, std::move(callback));
    return next_++;
}

void CarPhysics::DamageEvent::remove(int token) {
    std::erase_if(subscribers_, [token](const auto& s) { return s.first == token; });
}

void CarPhysics::DamageEvent::invoke() const {
    // A copy: a subscriber may unsubscribe (or subscribe) while being called.
    auto now = subscribers_;
    for (auto& s : now) s.second();
}

// --- creation ----------------------------------------------------------------------

void CarPhysics::Awake() {
    myTerrainTexture = TerrainTexture();
    thisRigidbody = GetComponent<eng::Rigidbody>();
    vehicleController = GetComponent<vehicle::CarController>();
    thisTransform = &transform();
    manageMission = partner::Find<ManageMission>("Missions", "Car");

    vehicle::CarController* car = vehicleController.get();
    if (!car) {
        eng::logLine("CarPhysics: '" + gameObject()->name + "' has no vehicle controller");
        return;
    }
    eng::Ref<CarPhysics> self(this);
    car->terrainLayerAt = [self](const eng::Vec3& p) { return self ? self->myTerrainTexture.GetTextureID(p) : 0; };
    car->onDamage = [self] {
        if (self) self->NewCarDamage();
    };
    if (Config::MODE_DRIFT) {
        car->ApplyPreset(vehicle::HandlingPreset::Drift);
        car->antiRollFront /= 1.5f;
        car->antiRollRear /= 1.5f;
        car->counterSteering = true;
    } else {
        car->ApplyPreset(vehicle::HandlingPreset::Normal);
        car->exhaustFlame = false;
    }
}

void CarPhysics::Start() {
    // A car created before its scene's terrain came alive samples it from here on.
    if (!myTerrainTexture.myTerain && vehicle::Terrain::activeTerrain()) myTerrainTexture = TerrainTexture();
    if (vehicle::CarController* car = vehicleController.get()) {
        car->SetSmokeColor(0, Config::COLORSMOKE);
        const std::string tyre = "tire/Tire" + std::to_string(Config::TIRE);
        if (eng::Assets::exists(tyre)) {
            if (auto prefab = eng::Assets::LoadPrefab(tyre)) car->ChangeWheelModel(*prefab);
        }
    }
    SetMainTexture();
}

// --- driver inputs and limits ----------------------------------------------------------

void CarPhysics::InputMotor(float force) {
    vehicle::CarController* car = vehicleController.get();
    if (!car) return;
    force = finiteOr0(force);
    car->throttleInput = force;
    car->brakeInput = std::clamp(-force, 0.f, 1.f);
}

void CarPhysics::InputSteer(float force) {
    if (vehicle::CarController* car = vehicleController.get()) car->steerInput = std::clamp(finiteOr0(force), -1.f, 1.f);
}

void CarPhysics::InputBreak(float force) {
    if (vehicle::CarController* car = vehicleController.get()) car->handbrakeInput = std::clamp(finiteOr0(force), 0.f, 1.f);
}

float CarPhysics::GetMaxspeed() const { return vehicleController ? vehicleController->maxspeed : 0.f; }

void CarPhysics::SetMaxspeed(float maxs) {
    if (!std::isfinite(maxs) || maxs < 0) {
        eng::logLine("CarPhysics: speed cap " + std::to_string(maxs) + " refused");
        return;
    }
    if (vehicleController) vehicleController->maxspeed = maxs;
}

float CarPhysics::GetRealMaxspeed() const { return vehicleController ? vehicleController->realMaxspeed : 0.f; }

void CarPhysics::SetRealMaxspeed(float maxs) {
    if (!std::isfinite(maxs) || maxs < 0) {
        eng::logLine("CarPhysics: top speed " + std::to_string(maxs) + " refused");
        return;
    }
    if (vehicleController) vehicleController->realMaxspeed = maxs;
}

// --- body physics -----------------------------------------------------------------------

void CarPhysics::FailedWater() {
    if (eng::Rigidbody* rb = thisRigidbody.get()) {
        rb->setUseGravity(false);
        rb->setDrag(5);
        rb->setAngularDrag(0.8f);
        const float s1 = float(Utils::nbRandomSens()), s2 = float(Utils::nbRandomSens());
        rb->AddRelativeTorque({30000.f, s1 * 20000.f, s2 * 20000.f}, eng::ForceMode::Impulse);
    }
    if (heliSplash) eng::Instantiate(*heliSplash, transform().position(), eng::quatIdentity());
    Config::failedExplication = tr(TextId::DontFallInWater);
    if (ManageMission* missions = manageMission.get()) missions->LostMission();
}

bool CarPhysics::IsSinking() const {
    const eng::Rigidbody* rb = thisRigidbody.get();
    return rb && !rb->useGravity();
}

void CarPhysics::ResetPhysics() {
    if (eng::Rigidbody* rb = thisRigidbody.get()) {
        rb->setDrag(kDrivingDrag);
        rb->setAngularDrag(kDrivingAngularDrag);
        rb->setUseGravity(true);
    }
}

void CarPhysics::AddInertie(bool yes) {
    if (eng::Rigidbody* rb = thisRigidbody.get()) rb->setDrag(yes ? kCoastingDrag : kDrivingDrag);
}

void CarPhysics::NewCarDamage() { GetCarDamageFunc.invoke(); }

// --- per frame and per step ----------------------------------------------------------------

void CarPhysics::Update() {
    eng::Rigidbody* rb = thisRigidbody.get();
    if (!rb) return;
    Speed = glm::dot(rb->velocity(), transform().forward());
    if (Speed > Config::MaxSpeed && Config::MissionStep == 0) Config::MaxSpeed = Speed;
    Speed01 = eng::clamp01(std::abs(Speed) / kFullSpeed);
    // The wrecked car sinks slowly.
    if (!rb->useGravity()) rb->AddForce({0, -1, 0}, eng::ForceMode::Acceleration);
}

void CarPhysics::FixedUpdate() {
    if (eng::Rigidbody* rb = thisRigidbody.get()) {
        currentVel = rb->velocity();
        currentVelAngle = rb->angularVelocity();
    }
}

void CarPhysics::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject) return;
    if (!collision.gameObject->CompareTag("RigidKine") && !collision.gameObject->CompareTag("TrafficCar")) return;
    if (collision.rigidbody) collision.rigidbody->setKinematic(false);
    // The police car keeps the motion it had; only the other body is thrown.
    if (eng::Rigidbody* rb = thisRigidbody.get()) {
        rb->setVelocity(currentVel);
        rb->setAngularVelocity(currentVelAngle);
    }
}

// --- appearance ---------------------------------------------------------------------------------

bool CarPhysics::loadPaintedTexture(CarInfoInGame& info, eng::Material& paint) {
    // The garage's reader: the same file name rules and the same handling of a damaged picture.
    std::shared_ptr<eng::Texture> painted = paintfile::load(paintfile::pathFor(info.ID));
    if (!painted) return false;
    paint.mainTexture = std::move(painted);
    if (Config::DEBUG) eng::logLine("Load texture from Disk");
    return true;
}

void CarPhysics::SetMainTexture() {
    CarInfoInGame* info = GetComponent<CarInfoInGame>();
    if (!info || !info->BodyRenderer) return;
    eng::MeshRenderer& renderer = *info->BodyRenderer;
    auto materials = renderer.sharedMaterials();
    if (info->matIndex < 0 || info->matIndex >= int(materials.size()) || !materials[std::size_t(info->matIndex)]) {
        eng::logLine("CarPhysics: body material " + std::to_string(info->matIndex) + " does not exist");
        return;
    }
    // The renderer's own copy, so the paint of one car never changes another.
    auto paint = materials[std::size_t(info->matIndex)]->clone();
    loadPaintedTexture(*info, *paint);
    if (auto cube = eng::Assets::Load<eng::CubeMap>("renderer/cuberenderer" + std::to_string(Config::RENDERER)))
        paint->reflection = std::move(cube);
    materials[std::size_t(info->matIndex)] = paint;
    renderer.setSharedMaterials(std::move(materials));
}
