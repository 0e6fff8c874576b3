#pragma once
// The achievement celebration (named asset "Achievement"): fireworks and a
// sound, gone after 12 s or when a button closes it. Its object follows the
// main camera, so the fireworks (its children) burst in view wherever the
// car is; its canvas draws the buttons over them.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ManageDialog;
class UIActive;

class Achievement : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Firework1, Firework2, Firework3;

    Achievement();
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void RetourBT();
    void GarageBT();

private:
    void RestartFirework1() { restart(Firework1); }
    void RestartFirework2() { restart(Firework2); }
    void RestartFirework3() { restart(Firework3); }
    static void restart(const eng::Ref<eng::GameObject>& firework);

    eng::Ref<ManageDialog> myDialogs;
    eng::Ref<UIActive> saver;
    eng::Ref<eng::GameObject> camera_;
};
