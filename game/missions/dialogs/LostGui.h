#pragma once
// The lost dialog: the reason and, for a mission, the rank penalty. The
// penalty is taken at the loss itself; only its display waits for the panel.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class AdmobController;
class ManageDialog;
namespace eng {
class AudioSource;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class LostGui : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Text> textFailedExplication, textLostPoint;
    eng::Ref<eng::ui::Image> imgYourRank;
    eng::Ref<eng::GameObject> IASi6;
    eng::Ref<eng::ui::Image> i6Ads;
    eng::Ref<AdmobController> admobController;
    bool dontShowInt = false;
    eng::Ref<ManageDialog> myDialogs;
    eng::Ref<eng::AudioSource> audioLost;  // its own sound, on the panel

    LostGui();
    void Awake() override;

    void showLost(bool yes);
    void ShowLostDialog();
    void onClick_Home();
    void ShowInt();
    void OnClickRetryMission();

private:
    void applyPenalty();
    std::string lostPointsText_;  // what the last loss cost, as shown
};
