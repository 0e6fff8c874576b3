#pragma once
// Counts frames per second and, when the game stays slow while driving,
// pauses it and offers a lower quality (at most once per run, in at most two
// runs of a profile). The offer is the dialog canvas's slow-frame panel; its
// two buttons and the back key answer through the click handlers here.
#include "engine/scene/GameObject.h"

class ManageDialog;
class ManageQuality;

class Fps : public eng::Behaviour {
public:
    float lastTime = 0.f;
    int nbFPS = 0;
    int currentFPS = 0;
    eng::Ref<ManageQuality> myQuality;
    int countLowFps = 0;
    eng::Ref<ManageDialog> myDialogs;  // shows the panel ("GuiManager")

    void Awake() override;
    void Update() override;
    void onClick_FpsIncreasePerf();  // yes: lower the quality for this run
    void onClick_FpsNo();            // no, and the back key
    bool dialogOpen() const { return dialogOpen_; }

private:
    void showDialog(bool open);
    bool dialogOpen_ = false;
};
