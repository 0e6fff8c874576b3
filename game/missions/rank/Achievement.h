#pragma once
// The achievement celebration (named asset "Achievement"): fireworks and a
// sound, gone after 12 s or when a button closes it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class Achievement : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Firework1, Firework2, Firework3;

    Achievement();
    void Start() override;
    void OnDestroy() override;
    void RetourBT();
    void GarageBT();
};
