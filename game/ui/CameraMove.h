#pragma once
// The city's follow camera ("Main Camera"): chases the player's car from
// behind and above, lets the player swing it around by dragging and eases it
// back behind the car, pulls in when a wall comes between car and camera,
// and runs the missions' detached intro shot and the full-screen fade. All
// motion happens in the physics step, in lockstep with the car's body; when
// the car's body is drawn interpolated, the camera is drawn the same way,
// between its last two step poses, so the car sits still in the picture.
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class CameraMove : public eng::Behaviour {
public:
    static constexpr float kStartYaw = -110.f;       // the start shot swings in from the side
    static constexpr float kReturnSmoothTime = 0.6f;
    static constexpr float kReturnMaxSpeed = 80.f;   // degrees per second
    static constexpr float kIntroDriftSeconds = 25.f;
    static constexpr float kFadePerSecond = 1.4f;    // radians of fade phase per second
    static constexpr float kNearClip = 0.65f;
    static constexpr const char* kDefaultFade = "img/fade";
    // Colliders only this camera's probe meets (tree crowns): triggers on a
    // layer nothing collides with, so cars, wheels and ground probes pass them.
    static constexpr int kViewBlockerLayer = 29;
    // A step's move faster than this is a cut (a teleport, a new shot), never blended.
    static constexpr float kCutSpeed = 200.f;

    float DistanceDefault = 9;
    float AngleDefault = 19;
    float UpDefault = 3;
    float RightDefault = 0;
    float minAngle = -22;
    // Without an upper limit a drag could swing the camera over the car's
    // roof, where the view direction meets the up axis and the look rotation
    // is undefined.
    float maxAngle = 60;
    bool DynamicCam = true;
    float heightDamping = 0.1f;
    float rotationDamping = 0.13f;
    eng::Ref<eng::GameObject> target;
    float distance = 0;
    float dezoom = 2.5f;
    float radiusCam = 0.6f;
    float currentDistance = 0;
    eng::Vec3 normalCam{0};
    int layerMask = (1 << 9) | (1 << 14) | (1 << 15);
    eng::Quat currentRotation{1, 0, 0, 0};
    eng::Vec3 direction{0};
    eng::Vec3 backwardUp{0, 0, -1};
    eng::Vec3 rotateView{0};
    bool isRetourAngleNormal = true;
    bool isRotation = true;
    eng::Vec3 velocity{0};
    eng::Vec3 targetPosition{0};
    float distanceFromheli = 0;
    eng::RaycastHit hit;
    int ModeAngle = 0;
    std::shared_ptr<const eng::Texture> fadeTexture;
    float currentHeight = 0;
    float currentRotationAngle = 0;
    bool isFollowPitch = false;
    eng::Vec3 newDirection{0, 0, -1};
    bool isDecroching = false;
    eng::Vec3 decrochePos{0}, decrocheView{0}, decrocheDir{0};
    float distDecroching = 0;
    float timeFade = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnGUI() override;

    void setRotate(const eng::Vec3& rotate);
    void DecrocheAndGo(const eng::Vec3& pos, const eng::Vec3& view, const eng::Vec3& Direction);
    void StopDecroche(bool fade);
    void SetFade();

private:
    // Finds "Player" and sets up the start shot around it; false without one.
    bool attach();
    static eng::Vec3 backwardFor(float elevationDegrees);
    eng::Quat viewRotation() const;
    void easeBack(float dt);
    void chase(float dt);
    void placeAfterProbe(float dt);
    void followYawAndHeight();
    void step(float dt);
    // The nearest obstruction between look-at point and camera: walls and
    // buildings, then the view-only blockers.
    bool probe(eng::RaycastHit& out) const;
    void recordStepPose(float dt);
    bool drawsBlended() const;

    eng::Ref<eng::Rigidbody> targetBody_;
    eng::Vec3 stepFrom_{0}, stepTo_{0};
    eng::Quat stepFromRotation_{1, 0, 0, 0}, stepToRotation_{1, 0, 0, 0};
    bool hasStepPose_ = false;
    bool cut_ = true;
};
