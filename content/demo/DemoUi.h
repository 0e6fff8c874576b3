#pragma once
// The demo's 2D layer: an immediate-mode label and button (top left), and a
// retained panel (top right) with a Chinese title, a slider for the sparks'
// rate and a button; both buttons play a click.
#include "engine/scene/Behaviour.h"

namespace eng::demo {

inline constexpr const char* kPanelTitle = "欢迎来到警察城市";
inline constexpr const char* kPanelSubtitle = "Patrol City engine demo";

void buildDemoUi();

// The immediate-mode part: draws in OnGUI every frame.
class DemoHud final : public Behaviour {
public:
    int clicks = 0;
    void OnGUI() override;
};

}  // namespace eng::demo
