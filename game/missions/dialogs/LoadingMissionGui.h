#pragma once
// The loading dialog: the mission briefing after an acceptance, or the refuel
// screen after the tank ran empty. Its go button appears 3.8 s after opening.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class AdmobController;
class ManageDialog;
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class LoadingMissionGui : public eng::Behaviour {
public:
    static constexpr float kGoDelay = 3.8f;
    static constexpr float kCaptionPeriod = 0.2f;

    eng::Ref<eng::ui::Text> NameMission, Objective, Message1, Message2, Loading;
    eng::Ref<eng::ui::Text> Reward;
    eng::Ref<eng::ui::Image> Rank;
    eng::Ref<eng::GameObject> BtGo, BtLoading;
    eng::Ref<eng::GameObject> UILoadingMission, UIRefuel;
    eng::Ref<eng::ui::Image> foregroundProgress;
    eng::Ref<eng::GameObject> BtGoFUEL, BtLoadingFUEL;
    eng::Ref<eng::ui::Text> LoadingFUEL;
    eng::Ref<eng::ui::Text> KMtext, Speedtext, Startext;
    float countLoading = 0, countLoading2 = 0;
    int StepLoading = 0;
    int typeLoading = 0;  // 0 mission, 1 refuel
    eng::Ref<AdmobController> admobController;
    eng::Ref<ManageDialog> myDialogs;

    void Awake() override;
    void Update() override;

    void showLoadingMission(bool yes, int type);
    void ShowInt();

    // The waiting caption for a step of the dots (0..5): they grow, then shrink back.
    static std::string Caption(const std::string& baseWord, int stepLoading);

private:
    void showRefuel();
    void showBriefing();
};
