/*
 * Turns a scenario's numbers into panel text, colour and needle rotation, and looks up the
 * player's car and its parts. The formatting functions only compute, while those that touch a
 * widget or object do nothing when handed null. No state is kept here, so a caller holds the
 * needle angle between frames and feeds each turnNeedle result back in as the next current angle.
 */
#include "game/missions/scenarios/ScenarioPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/MyPlayerManager.h"

namespace scenario {

CountdownLook countdownLook(float secondsLeft, bool forceWhite) {
    CountdownLook look{Utils::FormatSeconds(std::max(0.f, secondsLeft)), eng::Color::white()};
    // At 10 s the product is 15, odd, so white; at 9.4 s it rounds to 14, even, so red. Only the
    // text is clamped at zero, and comparing the remainder with 0 also handles the -1 that
    // negative odd values give.
    if (!forceWhite && secondsLeft <= 15.f) {
        const long flash = std::lround(secondsLeft * 1.5f);
        look.color = (flash % 2 != 0) ? eng::Color::white() : kCountdownRed;
    }
    return look;
}

void showCountdown(eng::ui::Text* text, float secondsLeft, bool forceWhite) {
    if (!text) return;
    CountdownLook look = countdownLook(secondsLeft, forceWhite);
    text->text = std::move(look.text);
    text->color = look.color;
}

int wholeNumber(float v) {
    // std::lround has no defined result for NaN or infinity, so those read as 0.
    if (!std::isfinite(v)) return 0;
    const long r = std::lround(v);
    return r == 0 ? 0 : int(r);
}

std::string metresText(float metres) { return std::to_string(wholeNumber(metres)) + "m"; }

std::string speedText(float displayKmh) { return std::to_string(wholeNumber(displayKmh)) + " km/h"; }

float turnNeedle(float current, float target, float dt) { return eng::lerpAngle(current, target, 3.f * dt); }

void setNeedle(eng::ui::RectTransform* needle, float degrees) {
    if (needle) needle->transform().setLocalEulerAngles({0.f, 0.f, degrees});
}

MyPlayerManager* player() { return Config::MyPlayer.get(); }

CarPhysics* playerCar() {
    MyPlayerManager* p = player();
    return p ? p->carPhysics.get() : nullptr;
}

GyroManage* playerLights() {
    MyPlayerManager* p = player();
    return p ? p->myGyro.get() : nullptr;
}

float playerHeading() {
    MyPlayerManager* p = player();
    return p ? p->transform().eulerAngles().y : 0.f;
}

void showObject(eng::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace scenario
