/*
 * Turns display models a little on every frame. RotateObjectAround follows a held drag and
 * otherwise idles, RotateYMenu turns a chosen car or its own object, and RotateHeliMenu keeps
 * running angles for its rotors and combines them with stored base angles.
 */
#include "game/garage/MenuRotators.h"

#include "engine/core/Time.h"
#include "game/garage/PrimaryPointer.h"

void RotateObjectAround::Update() {
    const garage::PrimaryPointer p = garage::PrimaryPointer::now();
    if (p.down) ButtonDown = true;
    if (p.up) ButtonDown = false;
    // The drag is a distance and is not scaled by frame time, unlike the idle turn: a delta of 10
    // at sensitivity 2 gives -20 degrees. The frame of the release already idles.
    const float degrees = (p.held && !p.up) ? -(p.delta.x * SensitivityX) : -15.f * eng::Time::deltaTime();
    transform().Rotate(eng::vec::up, degrees, eng::Space::Self);
}

void RotateYMenu::Update() {
    eng::GameObject* target = thisTransform ? thisTransform.get() : gameObject();
    if (target) target->transform().Rotate(rotation * eng::Time::deltaTime());
}

void RotateYMenu::SetCarActive(int i) {
    const eng::Ref<eng::GameObject>* cars[] = {&Car1, &Car2, &Car3};
    // Index 0 is Car1. An index outside 0 to 2 keeps the current target.
    if (i < 0 || i > 2) return;
    thisTransform = *cars[i];
}

void RotateHeliMenu::Start() {
    if (eng::GameObject* t = transform1.get()) OriginalRotate1 = t->transform().localEulerAngles();
    if (eng::GameObject* t = transform2.get()) OriginalRotate2 = t->transform().localEulerAngles();
    rotateDegree1 = OriginalRotate1.y;
    rotateDegree3 = OriginalRotate3.y;
}

void RotateHeliMenu::Update() {
    const float dt = eng::Time::deltaTime();
    rotateDegree1 += RotarSpeed1 * dt * CoefPale1;
    rotateDegree2 += RotarSpeed2 * dt * CoefPale2;
    rotateDegree3 += RotarSpeed1 * dt * CoefPale1;
    for (float* d : {&rotateDegree1, &rotateDegree2, &rotateDegree3})
        if (*d > 360) *d -= 360;
    // Angles are set whole, not added to the transform. The first and third rotors turn about y,
    // the second about z in the opposite sense.
    if (eng::GameObject* t = transform1.get()) t->transform().setLocalEulerAngles({OriginalRotate1.x, rotateDegree1, OriginalRotate1.z});
    if (eng::GameObject* t = transform2.get()) t->transform().setLocalEulerAngles({OriginalRotate2.x, OriginalRotate2.y, -rotateDegree2});
    if (eng::GameObject* t = transform3.get()) t->transform().setLocalEulerAngles({OriginalRotate3.x, rotateDegree3, OriginalRotate3.z});
}
