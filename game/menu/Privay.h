#pragma once
// The privacy panel: the player's agreement, the privacy-policy page, and
// the customer-service, more-games and account-cancellation rows that only
// some distribution channels carry (the bridge tells which channel this is).
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Text.h"

class Privay : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> PrivayPanel;
    eng::Ref<eng::GameObject> MoreGamePanel;
    eng::Ref<eng::GameObject> KeFuPanel;
    eng::Ref<eng::GameObject> Zhuxiao;
    // Says so when this build has no address for a page (nothing is opened).
    eng::Ref<eng::ui::Text> Notice;

    static constexpr float kNoticeSeconds = 2.5f;

    Privay();
    void Start() override;

    void QuDao_CallBack(const std::string& channel);
    void OkButtonClck();
    void NoClickButton();
    void PrivayButtonClck();
    void KeFuButtonClck();
    void MoreGameButtonClick();

    void HideNotice();

private:
    void pageAnswer(bool opened, const char* unavailableText);
};
