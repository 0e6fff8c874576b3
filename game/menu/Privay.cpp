/*
 * Shows the rows that fit the distribution channel and answers the panel's buttons. Start asks for
 * the channel, and the answer only adds panels: an unknown name leaves them as the scene has them.
 * The three page buttons go through pageAnswer, which shows a timed notice when the page did not
 * open.
 */
#include "game/menu/Privay.h"

#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/menu/Publisher.h"

namespace {
void show(const eng::Ref<eng::GameObject>& panel) {
    if (eng::GameObject* g = panel.get()) g->SetActive(true);
}
}  // namespace

// Invoke and CancelInvoke in pageAnswer find HideNotice by this name.
Privay::Privay() { registerInvocable("HideNotice", &Privay::HideNotice); }

void Privay::Start() {
    // The bridge may answer later, after this panel is gone.
    eng::Ref<Privay> self = this;
    Publisher::AskVersionAndChannel([self](const std::string& channel) {
        if (Privay* p = self.get()) p->QuDao_CallBack(channel);
    });
}

void Privay::QuDao_CallBack(const std::string& channel) {
    // Store names as the bridge reports them; the comparison is exact.
    if (channel == "HUAWEI") {
        show(Zhuxiao);
    } else if (channel == "VIVO") {
        show(KeFuPanel);
    } else if (channel == "OPPO") {
        show(KeFuPanel);
        show(MoreGamePanel);
    }
}

void Privay::OkButtonClck() {
    profile::Set(profile::privacyPanelOk, 1);
    if (eng::GameObject* g = PrivayPanel.get()) g->SetActive(false);
}

void Privay::NoClickButton() { Publisher::Quit(); }

void Privay::PrivayButtonClck() { pageAnswer(Publisher::ShowPrivacyPolicy(), tr(TextId::PrivacyUnavailable)); }
void Privay::KeFuButtonClck() { pageAnswer(Publisher::ShowCustomerService(), tr(TextId::ServiceUnavailable)); }
void Privay::MoreGameButtonClick() { pageAnswer(Publisher::ShowMoreGames(), tr(TextId::MoreGamesUnavailable)); }

void Privay::pageAnswer(bool opened, const char* unavailableText) {
    eng::ui::Text* notice = Notice.get();
    if (!notice) return;
    if (opened) {
        HideNotice();
        return;
    }
    notice->text = unavailableText;
    notice->gameObject()->SetActive(true);
    // Restarts the timer: a second tap at 2 s keeps the notice until 4.5 s, where the first timer
    // would hide it at 2.5 s.
    CancelInvoke("HideNotice");
    Invoke("HideNotice", kNoticeSeconds);
}

void Privay::HideNotice() {
    if (eng::ui::Text* notice = Notice.get()) notice->gameObject()->SetActive(false);
}
