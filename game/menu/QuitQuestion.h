#pragma once
// The question Escape on the main menu asks: quit or stay. The menu's quit
// screen itself shows nothing but its backdrop; this panel, placed by the
// scene, appears while that screen is up and answers through the menu's own
// quit operations.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class Menu46;

class QuitQuestion : public eng::Behaviour {
public:
    eng::Ref<Menu46> menu;
    eng::Ref<eng::GameObject> panel;

    void Update() override;
};
