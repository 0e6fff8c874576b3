#pragma once
// Switches the city's dialog panels on one shared canvas ("GuiManager"): at
// most one panel shows, and the driving overlay is hidden while one does.
// Also schedules the achievement celebration after a win dialog closes.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace eng {
class AudioSource;
}

class ManageDialog : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Canvas;       // the dialog canvas (UIActive sits on it)
    eng::Ref<eng::GameObject> CanvasDrift;  // the driving overlay canvas ("CanvasDrift" when unset)
    eng::Ref<eng::GameObject> PauseUI;
    eng::Ref<eng::GameObject> WinUI;
    eng::Ref<eng::GameObject> LostUI;
    eng::Ref<eng::GameObject> LoadingMission;
    eng::Ref<eng::GameObject> PauseLowFpsUI;
    eng::Ref<eng::GameObject> MissionsUI;
    bool activeAchievement = false;
    eng::Ref<eng::AudioSource> audioClic;  // the shared click ("ClicButton") for the dialogs' buttons

    ManageDialog();
    void Awake() override;

    void showPause(bool yes);
    void showLoadingMission(bool yes);
    void showWin(bool yes);
    void showLost(bool yes);
    void showPauseLowFps(bool yes);
    void showMissions(bool yes);
    void showAchievement();
    void ShowAchievmentNow();
    void hideAchievment();
    void playClick();

    // The panel on screen, or null.
    eng::GameObject* shownPanel() const;

private:
    void showOnly(eng::GameObject* panel, bool yes);
};
