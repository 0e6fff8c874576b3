// The menu's options, its screens' plain buttons, the outside links and
// quitting, and what it does when the application is paused or loses focus.
#include "engine/audio/AudioListener.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Runtime.h"
#include "game/ads/AdmobController.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/menu/Menu46.h"
#include "game/menu/MenuSettings.h"

void Menu46::onClickOption() {
    click();
    SelectUi("Option");
}
void Menu46::onClickAbout() {
    click();
    SelectUi("About");
}
void Menu46::onClickPub() {
    click();
    SelectUi("Pub");
}
void Menu46::onClickStoryMode() {
    click();
    SelectUi("StoryMode");
}
void Menu46::onClickBack() {
    click();
    SelectUi("Menu");
}
void Menu46::onClickQuitNo() {
    click();
    SelectUi("Menu");
}

void Menu46::onClickOptionSound() {
    if (auto* t = optSound.get()) Config::muteAll = t->isOn();
    click();
    profile::Set(profile::muteAll, Config::muteAll ? 1 : 0);
    eng::AudioListener::setPause(Config::muteAll);
}

void Menu46::onClickOptionLefthand() {
    if (auto* t = optLefthand.get()) Config::leftHand = t->isOn();
    click();
    profile::Set(profile::leftHand, Config::leftHand ? 1 : 0);
}

void Menu46::onClickOptionChinese() { chooseLanguage(texts::Language::Chinese); }
void Menu46::onClickOptionEnglish() { chooseLanguage(texts::Language::English); }

void Menu46::chooseLanguage(texts::Language language) {
    click();
    if (language == texts::Current()) return;
    texts::ChooseLanguage(language);
    // Every text of the menu was read when it was built: build it again, music running on.
    stopMusicKeepingPosition();
    reopenOptions = true;
    eng::SceneManager::LoadScene("Menu");
}

void Menu46::onClickQuitRate() {
    if (profile::Get(profile::alreadyRate) == 0) {
        profile::Set(profile::alreadyRate, 1);
        profile::Flush();
    }
    click();
    eng::OpenURL("market://details?id=" + Config::BundleID);
}

void Menu46::onClickStoryLink() {
    // The sibling game's store id is a setting; unset, there is nothing to open.
    const std::string id = eng::Settings::get(MenuSettings::storyGameId);
    if (id.empty()) return;
    eng::OpenURL("market://details?id=" + id);
}

void Menu46::onClickFB() {
    const std::string page = eng::Settings::get(eng::SettingKeys::socialHost);
    if (!page.empty()) eng::OpenURL(page);
}

void Menu46::onClickQuitYes() {
    // Options are written without a flush; quitting must not lose them.
    eng::Prefs::Save();
    eng::Runtime::current().requestQuit();
}

void Menu46::setRateAndTabStar() { showRate = Config::RANK >= 2000 && profile::Get(profile::alreadyRate) == 0; }

void Menu46::OnApplicationFocus(bool) {
    if (StepDraw != "Ads") return;
    CancelInvoke();
    SelectUi("Menu");
}

void Menu46::OnApplicationPause(bool paused) {
    AdmobController* ads = admobController.get();
    if (paused) {
        if (ads) ads->pauseAd();
        return;
    }
    if (Config::muteAll) eng::AudioListener::setPause(true);
    if (ads) ads->resumeAd();
}
