#pragma once
#include "engine/scene/GameObject.h"

// The scene's main camera object: the one tagged "MainCamera", else the
// object named "Main Camera".
inline eng::GameObject* findMainCamera() {
    if (eng::GameObject* g = eng::GameObject::FindWithTag("MainCamera")) return g;
    return eng::GameObject::Find("Main Camera");
}
