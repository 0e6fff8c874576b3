#pragma once
// Counts frames per second and, when the game stays slow while driving,
// pauses it and offers a lower quality (at most once per run, in at most two
// runs of a profile).
#include "engine/scene/GameObject.h"

class ManageQuality;

class Fps : public eng::Behaviour {
public:
    float lastTime = 0.f;
    int nbFPS = 0;
    int currentFPS = 0;
    eng::Ref<ManageQuality> myQuality;
    int countLowFps = 0;
    // The slow-frame dialog panel (found by name "PauseLowFps" when not set).
    eng::Ref<eng::GameObject> dialog;

    Fps() {
        // The back key and the dialog's buttons reach these by name.
        registerInvocable("onClick_FpsIncreasePerf", &Fps::onClick_FpsIncreasePerf);
        registerInvocable("onClick_FpsNo", &Fps::onClick_FpsNo);
    }
    void Awake() override;
    void Update() override;
    void onClick_FpsIncreasePerf();
    void onClick_FpsNo();
    bool dialogOpen() const { return dialogOpen_; }

private:
    void showDialog(bool open);
    bool dialogOpen_ = false;
};
