// The garage camera: the four views, the glide between them and the orbit under the finger.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/Config.h"
#include "game/garage/CamGarage.h"
#include "game/garage/CarInfo.h"
#include "game/garage/PaintMenu.h"
#include "game/garage/PrimaryPointer.h"
#include "game/garage/TexturePainter.h"

namespace {

// Spherical interpolation of two points about the origin: the direction turns
// along the great circle while the length changes linearly.
eng::Vec3 slerpPoint(const eng::Vec3& a, const eng::Vec3& b, float t) {
    t = eng::clamp01(t);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const eng::Vec3 da = a / la, db = b / lb;
    const float cosAngle = std::clamp(glm::dot(da, db), -1.f, 1.f);
    const float angle = std::acos(cosAngle);
    eng::Vec3 dir;
    if (angle < 1e-4f) {
        dir = glm::normalize(da + (db - da) * t);
    } else {
        const float s = std::sin(angle);
        dir = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
    }
    return dir * (la + (lb - la) * t);
}

eng::Quat nlerp(const eng::Quat& a, eng::Quat b, float t) {
    t = eng::clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

eng::Quat looking(const eng::Vec3& from, const eng::Vec3& at) {
    const eng::Vec3 d = at - from;
    return glm::dot(d, d) < 1e-10f ? eng::quatIdentity() : eng::lookRotation(glm::normalize(d));
}

eng::Vec3 positionOf(const eng::Ref<eng::GameObject>& g, const eng::Vec3& fallback) {
    const eng::GameObject* o = g.get();
    return o ? o->transform().position() : fallback;
}

}  // namespace

void CamGarage::CustumViewDisableBT(bool yes) {
    for (const auto* b : {&viewMoveCarBT, &viewMoveTireBT, &viewMoveSmokeBT, &viewMovePaintBT})
        if (eng::ui::Button* button = b->get()) button->interactable = !yes;
}

eng::Vec3 CamGarage::orbitPosition() const { return Target + eng::eulerToQuat(rotateView) * backwardUp * distance; }

void CamGarage::recomputeOrbit() { normalCam = orbitPosition(); }

void CamGarage::SelectCustumView(int step) {
    if (step == StepView) return;
    playClick();
    if (eng::AudioSource* s = audioViewMove.get()) s->Play();
    const int leaving = StepView;
    StepView = step;
    for (auto* panel : {&CanvasCAR, &CanvasTIRE, &CanvasSMOKE, &CanvasPAINT, &CanvasADS}) show(*panel, false);
    show(CanvasMenu, true);
    countViewMove = 0;
    viewStartPos = transform().position();
    viewStartRot = transform().rotation();
    CustumViewDisableBT(true);
    ActiveSmokeColor(false);
    ChangeSmokeColor(Config::COLORSMOKE);
    ChangeTire(Config::TIRE);
    // Leaving the workshop without saving drops its strokes at once.
    if (leaving == 4 && step != 4)
        if (PaintMenu* p = myPainter.get()) p->EndPaint();
    switch (step) {
        case 0:
            rotateView = lastrotateView;
            distance = DistanceDefault;
            recomputeOrbit();
            updateCarInfo();
            show(CanvasCAR, true);
            break;
        case 1: show(CanvasTIRE, true); break;
        case 2: {
            show(CanvasSMOKE, true);
            ActiveSmokeColor(true);
            CarInfo* info = shownCarInfo();
            for (int i = 0; i < 2 && info; ++i) {
                eng::ParticleSystem* emitter = SmokeParticles[std::size_t(i)].get();
                eng::GameObject* wheel = info->wheels[std::size_t(2 + i)].get();
                if (emitter && wheel) emitter->transform().setPosition(wheel->transform().position() + eng::Vec3(0, 0, -0.2f));
            }
            break;
        }
        case 4:
            lastrotateView = rotateView;
            rotateView = {5, -140, 0};
            distance = 4.8f;
            show(CanvasPAINT, true);
            if (PaintMenu* p = myPainter.get()) p->BeginPaint();
            break;
        default: break;
    }
}

void CamGarage::RotateView(float x, float y) {
    if (y != 0) lastSens = y > 0 ? 1 : -1;
    rotateView += eng::Vec3(x, y, 0);
    const float upper = StepView == 0 ? minAngle.y : 36.f;
    rotateView.x = std::clamp(rotateView.x, minAngle.x, upper);
}

// --- every frame ---------------------------------------------------------------------------------

void CamGarage::Update() {
    const float dt = eng::Time::deltaTime();
    updateSwap(dt);
    updateCountdown(dt);
    updateTireSpin(dt);
    updateDrag();
}

void CamGarage::updateDrag() {
    if (eng::Input::backKeyDown()) {
        clickBack(0);
        return;
    }
    const garage::PrimaryPointer pointer = garage::PrimaryPointer::now();
    const bool orbitView = StepView == 0 || StepView == 4;
    if (pointer.down && orbitView && !pointer.overUi()) {
        previousX = pointer.position.x;
        previousY = pointer.position.y;
        leftClick = true;
        isRetourAngleNormal = false;
    }
    if (pointer.up) {
        leftClick = false;
        isRetourAngleNormal = true;
    }
    const TexturePainter* painter = nullptr;
    if (const PaintMenu* menu = myPainter.get()) painter = menu->myTexturePainter.get();
    const bool painting = painter && painter->isPainting;
    if (leftClick && (StepView == 0 || (StepView == 4 && !painting))) {
        if (previousY != 0)
            RotateView((previousY - pointer.position.y) * TOUCH_SCALE_FACTOR * 0.5f, (pointer.position.x - previousX) * TOUCH_SCALE_FACTOR);
        previousX = pointer.position.x;
        previousY = pointer.position.y;
    }
}

void CamGarage::LateUpdate() { updateCameraGlide(eng::Time::deltaTime()); }

void CamGarage::updateCameraGlide(float dt) {
    eng::Transform& cam = transform();
    auto advance = [&](float end) {
        countViewMove += dt * SpeedCamMove;
        if (countViewMove >= end) countViewMove = kPi;
    };
    switch (StepView) {
        case 0:
            if (countViewMove < 0.95f * kPi) {
                distance = DistanceDefault;
                advance(0.95f * kPi);
                const float eased = (1 - std::cos(countViewMove)) * 0.5f;
                cam.setPosition(slerpPoint(viewStartPos, normalCam, eased));
                cam.setRotation(nlerp(viewStartRot, looking(normalCam, Target), eased));
            } else {
                if (isRetourAngleNormal) rotateView.y += dt * 10 * float(lastSens);
                recomputeOrbit();
                cam.setPosition(normalCam);
                cam.LookAt(Target);
            }
            break;
        case 1:
        case 2: {
            const auto& eye = StepView == 1 ? CustumView_Tire : CustumView_Smoke;
            const auto& look = StepView == 1 ? CustumView_TireLook : CustumView_SmokeLook;
            if (countViewMove < kPi) {
                advance(kPi);
                if (countViewMove >= kPi) CustumViewDisableBT(false);
                const float eased = (1 - std::cos(countViewMove)) * 0.5f;
                const eng::Vec3 to = positionOf(eye, normalCam);
                cam.setPosition(slerpPoint(viewStartPos, to, eased));
                cam.setRotation(nlerp(viewStartRot, looking(to, positionOf(look, Target)), eased));
            }
            break;
        }
        case 4: {
            if (countViewMove < 0.95f * kPi) {
                advance(0.95f * kPi);
                const float eased = (1 - std::cos(countViewMove)) * 0.5f;
                cam.setPosition(slerpPoint(viewStartPos, orbitPosition(), eased));
            } else {
                cam.setPosition(orbitPosition());
            }
            cam.LookAt(Target);
            break;
        }
        default: break;
    }
}
