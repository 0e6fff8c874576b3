#include "game/ui/CameraMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/immediate/Gui.h"
#include "game/core/Config.h"
#include "game/ui/SmoothDamp.h"

namespace {
constexpr float kHalfPi = 1.5707964f;
}

eng::Vec3 CameraMove::backwardFor(float elevationDegrees) {
    return glm::normalize(eng::Vec3(0, std::sin(elevationDegrees * eng::kDeg2Rad), -1));
}

eng::Quat CameraMove::viewRotation() const {
    return eng::eulerToQuat({rotateView.x, currentRotationAngle + rotateView.y, rotateView.z});
}

void CameraMove::Awake() {
    if (auto* cam = GetComponent<eng::Camera>()) cam->nearClipPlane = kNearClip;
    // Scenes that set no fade picture get the shared black one.
    if (!fadeTexture && eng::Assets::exists(kDefaultFade)) fadeTexture = eng::Assets::Load<eng::Texture>(kDefaultFade);
}

void CameraMove::Start() {
    distance = currentDistance = DistanceDefault;
    backwardUp = backwardFor(AngleDefault);
    if (!attach()) eng::logLine("CameraMove: no Player to follow yet");
}

bool CameraMove::attach() {
    target = eng::GameObject::Find("Player");
    if (!target) return false;
    targetBody_ = target->GetComponent<eng::Rigidbody>();
    cut_ = true;
    rotateView = {0, kStartYaw, 0};
    isRotation = true;
    const eng::Transform& car = target->transform();
    const float yaw = car.eulerAngles().y;
    targetPosition = car.position() + eng::Vec3(0, UpDefault, 0);
    normalCam = targetPosition + eng::eulerToQuat({rotateView.x, yaw + rotateView.y, rotateView.z}) * backwardUp * distance;
    currentHeight = normalCam.y;
    currentRotationAngle = yaw;
    return true;
}

void CameraMove::setRotate(const eng::Vec3& rotate) {
    rotateView += rotate;
    if (ModeAngle == 0) rotateView.x = std::clamp(rotateView.x, minAngle, maxAngle);
    isRotation = true;
}

void CameraMove::DecrocheAndGo(const eng::Vec3& pos, const eng::Vec3& view, const eng::Vec3& Direction) {
    decrochePos = pos;
    decrocheView = view;
    decrocheDir = Direction;
    isDecroching = true;
    cut_ = true;
    distDecroching = 0;
    timeFade = kHalfPi;
    Config::refreshObjectQualityTime = 999;
    Config::Step = Config::stepIntroCam;
}

void CameraMove::StopDecroche(bool fade) {
    isDecroching = false;
    cut_ = true;
    if (fade) timeFade = kHalfPi;
    Config::refreshObjectQualityTime = 999;
    Config::Step = Config::stepInGameButNotReady;
}

void CameraMove::SetFade() { timeFade = kHalfPi; }

void CameraMove::FixedUpdate() {
    const float dt = eng::Time::deltaTime();
    step(dt);
    recordStepPose(dt);
}

void CameraMove::step(float dt) {
    if (Config::Step == Config::stepFinFailed) return;  // the camera and the fade freeze on a loss
    if (isDecroching) {
        distDecroching += dt;
        if (distDecroching < kIntroDriftSeconds) decrochePos += decrocheDir * dt * 0.5f;
        transform().setPosition(decrochePos);
        transform().LookAt(decrochePos == decrocheView ? decrochePos + eng::vec::forward : decrocheView);
    } else if (ModeAngle == 0 && (target || attach())) {
        // A car created after the camera is picked up, with the start swing.
        chase(dt);
    }
    if (timeFade > 0) timeFade = std::max(0.f, timeFade - kFadePerSecond * dt);
}

void CameraMove::easeBack(float dt) {
    if (!isRetourAngleNormal || !isRotation) return;
    if (std::abs(rotateView.x) <= 0.1f && std::abs(rotateView.y) <= 0.1f && std::abs(rotateView.z) <= 0.1f) {
        rotateView = eng::Vec3(0);
        velocity = eng::Vec3(0);
        isRotation = false;
        return;
    }
    rotateView = SmoothDamp(rotateView, eng::Vec3(0), velocity, kReturnSmoothTime, kReturnMaxSpeed, dt);
}

void CameraMove::chase(float dt) {
    const eng::Transform& car = target->transform();
    easeBack(dt);
    if (isFollowPitch) backwardUp = backwardFor(car.eulerAngles().x + AngleDefault);
    currentRotation = viewRotation();
    direction = currentRotation * backwardUp;
    targetPosition = car.position() + eng::Vec3(0, UpDefault, 0) + car.right() * RightDefault;
    const eng::Vec3 c = targetPosition + direction * distance;
    normalCam = {c.x, currentHeight, c.z};
    distanceFromheli = distance;
    const eng::Vec3 toCam = normalCam - targetPosition;
    if (glm::length(toCam) > 1e-5f) newDirection = glm::normalize(toCam);
    placeAfterProbe(dt);
    followYawAndHeight();
}

bool CameraMove::probe(eng::RaycastHit& out) const {
    bool found = eng::Physics::SphereCast(targetPosition, radiusCam, newDirection, out, distanceFromheli, layerMask,
                                          eng::QueryTriggerInteraction::Ignore);
    eng::RaycastHit crown;
    if (eng::Physics::SphereCast(targetPosition, radiusCam, newDirection, crown, found ? out.distance : distanceFromheli,
                                 1 << kViewBlockerLayer, eng::QueryTriggerInteraction::Collide) &&
        (!found || crown.distance < out.distance)) {
        out = crown;
        found = true;
    }
    return found;
}

void CameraMove::placeAfterProbe(float dt) {
    const float backOut = dezoom * dt;
    eng::Vec3 at;
    if (probe(hit)) {
        // Pull in at once so the wall never hides the car; back out gently.
        if (hit.distance > currentDistance + backOut) {
            currentDistance += backOut;
        } else {
            // A jump in is a cut: blending it would show the wall for a frame.
            if (hit.distance < currentDistance - 2.f * backOut) cut_ = true;
            currentDistance = hit.distance;
        }
        at = targetPosition + newDirection * currentDistance;
    } else if (currentDistance >= distanceFromheli) {
        at = normalCam;
    } else {
        currentDistance = std::min(currentDistance + backOut, distanceFromheli);
        at = targetPosition + newDirection * currentDistance;
    }
    transform().setPosition(at);
    transform().LookAt(targetPosition);
}

void CameraMove::followYawAndHeight() {
    const eng::Transform& car = target->transform();
    currentRotation = viewRotation();
    direction = currentRotation * backwardUp;
    normalCam = targetPosition + direction * distance;
    const float carYaw = car.eulerAngles().y;
    if (DynamicCam) {
        currentRotationAngle = eng::lerpAngle(currentRotationAngle, carYaw, rotationDamping);
        currentHeight += (normalCam.y - currentHeight) * heightDamping;
    } else {
        currentRotationAngle = carYaw;
        currentHeight = normalCam.y;
    }
}

void CameraMove::recordStepPose(float dt) {
    const eng::Vec3 p = transform().position();
    const eng::Quat q = transform().rotation();
    if (cut_ || !hasStepPose_ || !(glm::length(p - stepTo_) <= kCutSpeed * dt)) {
        stepFrom_ = p;
        stepFromRotation_ = q;
    } else {
        stepFrom_ = stepTo_;
        stepFromRotation_ = stepToRotation_;
    }
    stepTo_ = p;
    stepToRotation_ = q;
    hasStepPose_ = true;
    cut_ = false;
}

bool CameraMove::drawsBlended() const {
    const eng::Rigidbody* body = targetBody_.get();
    return hasStepPose_ && body && body->interpolation() == eng::RigidbodyInterpolation::Interpolate;
}

void CameraMove::LateUpdate() {
    if (!drawsBlended()) return;
    const float f = eng::fixedStepFraction();
    transform().setPosition(glm::mix(stepFrom_, stepTo_, f));
    transform().setRotation(glm::slerp(stepFromRotation_, stepToRotation_, f));
}

void CameraMove::OnGUI() {
    if (timeFade <= 0 || !fadeTexture) return;
    const eng::Color saved = eng::GUI::color;
    eng::GUI::color = eng::Color(1, 1, 1, std::sin(timeFade));
    eng::GUI::DrawTexture({0, 0, float(eng::Screen::width()), float(eng::Screen::height())}, fadeTexture);
    eng::GUI::color = saved;
}
