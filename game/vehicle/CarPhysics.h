#pragma once
// The game's side of the player's car: the only code that writes the vehicle
// package's driver inputs and speed limits. It measures the forward speed for
// the rest of the game, keeps the best free-driving speed, dresses the car
// (painted body, reflection, tyre smoke, tyres), sinks it when it falls into
// water, keeps its momentum when it rams loose props and traffic, and relays
// crashes to whatever mission listens.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/vehicle/TerrainTexture.h"
#include "packages/vehicle/CarController.h"

class ManageMission;

class CarPhysics : public eng::Behaviour {
public:
    // Subscribers of the damage event, called in subscription order.
    class DamageEvent {
    public:
        // Returns the token that removes this subscription.
        int add(std::function<void()> callback);
        void remove(int token);
        void invoke() const;
        int count() const { return int(subscribers_.size()); }

    private:
        std::vector<std::pair<int, std::function<void()>>> subscribers_;
        int next_ = 1;
    };

    eng::Ref<eng::Rigidbody> thisRigidbody;
    eng::Transform* thisTransform = nullptr;
    std::shared_ptr<eng::Prefab> heliSplash;  // splash spawned on falling into water
    float Speed = 0;    // m/s along the car's forward; negative when reversing
    float Speed01 = 0;  // |Speed| / 30, at most 1
    eng::Ref<ManageMission> manageMission;  // of "Missions", when the scene has one
    eng::Ref<vehicle::CarController> vehicleController;
    TerrainTexture myTerrainTexture;
    eng::Vec3 currentVel{0};
    eng::Vec3 currentVelAngle{0};
    DamageEvent GetCarDamageFunc;

    void InputMotor(float force);
    void InputSteer(float force);
    void InputBreak(float force);
    float GetMaxspeed() const;
    void SetMaxspeed(float maxs);
    float GetRealMaxspeed() const;
    void SetRealMaxspeed(float maxs);
    void FailedWater();
    // Fell into water and is going down (until ResetPhysics).
    bool IsSinking() const;
    void ResetPhysics();
    void AddInertie(bool yes);
    void NewCarDamage();
    void SetMainTexture();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    bool loadPaintedTexture(class CarInfoInGame& info, eng::Material& paint);
};
