#pragma once
// What every scenario's mission panel shares: the countdown readout with its
// last-seconds flash, the radar needle's turn towards its goal, and short
// reads of the player's car. Scenario scripts keep their own fields and call
// these so the panels of different calls look and behave alike.
#include <string>

#include "engine/core/Math.h"

class CarPhysics;
class GyroManage;
class MyPlayerManager;
namespace eng {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

namespace scenario {

inline const eng::Color kObjectiveGreen{0.f, 1.f, 0.f, 1.f};
inline const eng::Color kCountdownRed{1.f, 0.f, 0.f, 1.f};

// The countdown as shown: "mm:ss", white, and in the last 15 s white or red
// by the parity of round(t * 1.5) (three flashes every two seconds).
struct CountdownLook {
    std::string text;
    eng::Color color;
};
CountdownLook countdownLook(float secondsLeft, bool forceWhite);
void showCountdown(eng::ui::Text* text, float secondsLeft, bool forceWhite);

// "123m": a distance rounded to whole metres.
std::string metresText(float metres);
// "187 km/h": a display speed rounded to a whole number.
std::string speedText(float displayKmh);
// round() that never shows "-0".
int wholeNumber(float v);

// The needle angle one frame later: it turns towards `target` the short way
// round, covering 3 x dt of the remaining angle (all of it at dt >= 1/3 s).
float turnNeedle(float current, float target, float dt);
// Points the needle: rotation (0, 0, degrees) about the screen normal.
void setNeedle(eng::ui::RectTransform* needle, float degrees);

// The player's car and its parts, or null outside the city.
MyPlayerManager* player();
CarPhysics* playerCar();
GyroManage* playerLights();
// Heading of the player's car in degrees (its yaw), 0 without a car.
float playerHeading();

// Shows or hides a panel object when it is set.
void showObject(eng::GameObject* object, bool on);

}  // namespace scenario
