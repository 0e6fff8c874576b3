#pragma once
// The retained-UI cards of the mission calls, one canvas each, top centre
// over the driving view: a dark rounded card with the countdown, the
// distance or speed, the objective and a radar needle (the reach-speed card
// has a gauge instead). Nothing on them catches a touch.
class RadarNeedle;
namespace eng {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

namespace content::panels {

struct GoToPanel {
    eng::GameObject* root = nullptr;
    eng::ui::Text* timeLeft = nullptr;
    eng::ui::Text* distance = nullptr;
    eng::ui::Text* objective = nullptr;
    RadarNeedle* needle = nullptr;
};

struct SpeedPanel {
    eng::GameObject* root = nullptr;
    eng::ui::Text* timeLeft = nullptr;
    eng::ui::Text* speed = nullptr;
    eng::ui::Text* objective = nullptr;
    eng::ui::RectTransform* gauge = nullptr;
    eng::ui::RectTransform* marker = nullptr;
    eng::GameObject* goalBadge = nullptr;  // hidden until the goal is met
};

struct CoursePanel {
    eng::GameObject* root = nullptr;
    eng::ui::Text* objective = nullptr;
    RadarNeedle* needle = nullptr;
};

GoToPanel goToPanel(eng::GameObject* parent);
SpeedPanel speedPanel(eng::GameObject* parent, float goalSpeed);
CoursePanel coursePanel(eng::GameObject* parent);

}  // namespace content::panels
