/*
 * Gives each test a freshly built city scene and shortcuts to drive its dialogs and read the
 * results. The constructor resets the static settings, opens a profile in a temporary directory
 * and loads City, whose builder wires the objects by hand and fills the fixture's pointers. One
 * frame runs before the mission steps are set. Tests then usually start a mission with
 * runningMission, call the lifecycle or a dialog, let frames pass and read texts, pictures or the
 * saved profile. Settings, time scale, sound pause and advert bridge outlive a scene, so the
 * destructor puts them back.
 */
#pragma once
// The city's dialogs with the partners they call and nothing more: a dialog
// canvas with the six panels and their parts made by hand, the driving
// overlay, the mission lifecycle holding 13 rank pictures that tell their
// index, the dispatcher, the quality manager, the driving controls and the
// advert hooks. Scenes "Garage" and "Menu" exist to be loaded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/gui/DrivingControls.h"
#include "content/gui/GuiAssets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Slider.h"
#include "engine/ui/retained/Sprite.h"
#include "engine/ui/retained/Text.h"
#include "engine/ui/retained/Toggle.h"
#include "game/ads/AdmobController.h"
#include "game/core/Config.h"
#include "game/core/ManageQuality.h"
#include "game/core/StartUp.h"
#include "game/core/UIActive.h"
#include "game/menu/Publisher.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/missions/dialogs/LoadingMissionGui.h"
#include "game/missions/dialogs/LostGui.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/missions/dialogs/PauseGui.h"
#include "game/missions/dialogs/UiPop.h"
#include "game/missions/dialogs/WinGui.h"
#include "game/missions/rank/MissionsGui.h"
#include "packages/publisher/PublisherBridge.h"
#include "tests/engine/prefs/TempDir.h"

namespace dialog_test {

using eng::GameObject;
namespace ui = eng::ui;

// Counts the native adverts the dialogs ask the publisher for.
struct CountingBridge : publisher::PublisherBridge {
    // Starts at zero with each bridge, so a test that makes a new bridge per case can compare the
    // count directly.
    int nativeAdverts = 0;
    // The answer given to regionBlocked. Tests set it before the dialog opens, since the advert is
    // decided then.
    bool blocked = false;
    void initPublisherData() override {}
    void requestVersionAndChannel(ChannelCallback) override {}
    bool showPrivacyPolicy() override { return false; }
    bool showCustomerService() override { return false; }
    bool showMoreGames() override { return false; }
    void showBannerAd() override {}
    void showNativeAd() override { ++nativeAdverts; }
    bool regionBlocked() const override { return blocked; }
    void quit() override {}
};

// Makes a child with the RectTransform that layout and screenRect need. The scene owns the object
// and callers just keep the pointer.
inline GameObject* part(GameObject* parent, const char* name) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<ui::RectTransform>();
    return g;
}
inline ui::Text* text(GameObject* parent, const char* name) { return part(parent, name)->AddComponent<ui::Text>(); }
inline ui::Image* image(GameObject* parent, const char* name) { return part(parent, name)->AddComponent<ui::Image>(); }

// The index a rank picture of the fixture stands for; -1 for none or a hidden image.
inline int rankShown(const ui::Image* img) {
    // A disabled image or one without a sprite counts as showing nothing. An inactive parent is
    // not looked at here; use shown for that.
    if (!img || !img->enabled() || !img->sprite) return -1;
    // The fixture's rank sprites carry their index as the x of their rectangle. Small whole
    // numbers are exact in a float, so the cast loses nothing.
    return int(img->sprite->rect.x);
}

class DialogScene : public ::testing::Test {
public:
    static constexpr float kDt = 1.f / 16.f;  // exact in binary: timings land on whole frames

    DialogScene() {
        // The settings are static and may still hold values from an earlier test, so they are
        // reset before anything reads them.
        Config::ResetToInitialValues();
        eng::Screen::set(800, 480, 160);
        StartUp::ClassifyScreen(800, 480, 160);
        // The profile lives in this test's own directory, which keeps saved ranks and stars from
        // leaking between tests.
        eng::Prefs::open(dir.path / "profile.db");
        content::registerGuiAssets();
        rt.registerScene("Menu", 1, [] { GameObject::Create("MenuRoot"); });
        rt.registerSceneAlias("menu", "Menu");
        rt.registerScene("Garage", 2, [] { GameObject::Create("GarageRoot"); });
        // This just stores the builder. The objects and the pointers to them exist once
        // loadSceneNow has run it on the next line.
        rt.registerScene("City", 3, [this] { build(); });
        rt.loadSceneNow("City");
        rt.step(kDt);  // first frame: the lifecycle places the (absent) car and sets the codes
        // Set after the first frame, because that frame runs the lifecycle's start and may change
        // the steps. Tests begin in the game with no mission running.
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepNone;
    }
    ~DialogScene() override {
        // A bridge is usually a local of the test body and is gone by now, so the publisher must
        // not keep its address.
        Publisher::Connect(nullptr);
        eng::Time::setTimeScale(1);
        eng::AudioListener::setPause(false);
        // The profile is closed here in the body, before the members are destroyed and the
        // temporary directory with them.
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }

    void frames(int n) { rt.runFrames(n, kDt); }
    // Rounds to the nearest whole frame: 1.1 s is 17.6 frames, so 18 run and 1.125 s pass; 0.5 s
    // is exactly 8.
    void seconds(float s) { frames(int(s / kDt + 0.5f)); }
    // Null counts as not shown. The whole parent chain must be active, so a panel under a hidden
    // canvas is not shown either.
    static bool shown(const eng::GameObject* g) { return g && g->activeInHierarchy(); }
    static bool shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // The value the disk holds, whatever is still pending in memory.
    int onDisk(const std::string& key, int fallback) const {
        // Opens the file through a second store rather than asking the current one, so a value
        // that was set but not yet written is not seen.
        return eng::PrefStore::open(dir.path / "profile.db")->getInt(key, fallback);
    }
    // Operations picked from a table are called through these references:
    // GCC's alignment check misreads `(member->*operation)()` on a fixture
    // member and stops the test build.
    ManageMission& lifecycle() const { return *missions; }
    PauseGui& menu() const { return *pause; }

    // Puts the game in the middle of a mission by setting the state directly, skipping the offer
    // and the loading dialog. The reward matters for losses too: the lost dialog's tests set 900
    // and expect 630 rank points taken.
    void runningMission(int reward, int step = Config::stepInGame) {
        call->EarnCoin = reward;
        Config::currentRMISSION = call;
        Config::Step = step;
        Config::MissionStep = Config::mstepInGame;
    }

    // Declared before the runtime, so it is destroyed after it and the directory outlasts the
    // scene.
    TempDir dir;
    eng::Runtime rt;
    // This and the pointers below are filled by build and owned by the City scene. They are not to
    // be used once another scene has replaced it.
    ManageDialog* dialogs = nullptr;
    LoadingMissionGui* loading = nullptr;
    WinGui* win = nullptr;
    LostGui* lost = nullptr;
    PauseGui* pause = nullptr;
    MissionsGui* rank = nullptr;
    ManageMission* missions = nullptr;
    Patrolia* dispatcher = nullptr;
    OneRMission* call = nullptr;
    GameObject* canvas = nullptr;
    GameObject* drift = nullptr;
    GameObject* pads = nullptr;
    GameObject* slowFrame = nullptr;
    // Count the calls to the listeners that buildPause attaches, so a test can tell how often a
    // control reported a change.
    int sliderChanges = 0, toggleChanges = 0;

private:
    void build();
    GameObject* panel(const char* name) { return part(canvas, name); }
    void buildLoading();
    void buildWin();
    void buildLost();
    void buildPause();
    void buildRank();
};

// Runs inside loadSceneNow. The order matters: the panels must exist before the dialog manager is
// given their objects.
inline void DialogScene::build() {
    GameObject::Create("Admob")->AddComponent<AdmobController>();
    content::buildDrivingControls();
    // The pads' container, the one the pause menu hides.
    pads = GameObject::Find("AllControls");

    GameObject* fps = GameObject::Create("Fps");
    fps->AddComponent<ManageQuality>();

    missions = GameObject::Create("Missions")->AddComponent<ManageMission>();
    // The bound is inclusive: index 0 is the picture for having no rank, followed by one for each
    // of the NB_RANK ranks. The sprites have no texture, just the index in their rectangle.
    for (int i = 0; i <= ManageMission::NB_RANK; ++i)
        missions->Ranks.push_back(ui::Sprite::Create(nullptr, {float(i), 0, 1, 1}));

    // The driving overlay canvas the dialogs hide, with the offer panel on it.
    drift = GameObject::Create("CanvasDrift");
    drift->AddComponent<ui::Canvas>();
    GameObject* offer = part(drift, "CanvasMission");
    offer->AddComponent<CanvasMission>()->TotalCoin = text(offer, "TotalCoin");

    GameObject* patrol = GameObject::Create("Patrol");
    dispatcher = patrol->AddComponent<Patrolia>();
    // The call is a child of the dispatcher's object. Tests share this one call and change its
    // reward as they need.
    call = part(patrol, "Call")->AddComponent<OneRMission>();
    call->Type = Config::MissionType::GoA;
    // The briefing shows these texts in different places: Titre911 as the name, Message911 as the
    // first message and SecondObjectif as the second. The objective line joins both objectives
    // with a dash.
    call->Titre911 = "银行抢劫案";
    call->Message911 = "市中心银行发生抢劫";
    call->DefaultObjectif = "拦截嫌疑车辆";
    call->SecondObjectif = "不要让它逃走";

    GameObject* manager = GameObject::Create("GuiManager");
    canvas = GameObject::Create("CanvasDialogs", manager);
    canvas->AddComponent<ui::Canvas>();
    // Each of these builders sets the pointer that the manager's fields are read from below.
    // Moving them after that point would dereference null.
    buildLoading();
    buildWin();
    buildLost();
    buildPause();
    buildRank();
    slowFrame = panel("PauseLowFps");
    dialogs = manager->AddComponent<ManageDialog>();
    dialogs->Canvas = canvas;
    dialogs->PauseUI = pause->gameObject();
    dialogs->WinUI = win->gameObject();
    dialogs->LostUI = lost->gameObject();
    dialogs->LoadingMission = loading->gameObject();
    dialogs->PauseLowFpsUI = slowFrame;
    dialogs->MissionsUI = rank->gameObject();
    canvas->AddComponent<UIActive>();
}

// The briefing and the refuel screen are siblings under one panel, so the dialog can show one and
// hide the other.
inline void DialogScene::buildLoading() {
    GameObject* p = panel("LoadingMissionBox");
    loading = p->AddComponent<LoadingMissionGui>();
    GameObject* briefing = part(p, "UILoadingMission");
    loading->UILoadingMission = briefing;
    loading->NameMission = text(briefing, "NameMission");
    loading->Objective = text(briefing, "Objective");
    loading->Message1 = text(briefing, "Message1");
    loading->Message2 = text(briefing, "Message2");
    loading->Reward = text(briefing, "Reward");
    loading->Rank = image(briefing, "Rank");
    loading->BtGo = part(briefing, "BtGo");
    loading->BtLoading = part(briefing, "BtLoading");
    // The caption hangs under the waiting button, so it disappears with it when the go button
    // takes its place.
    loading->Loading = text(loading->BtLoading.get(), "Caption");
    GameObject* refuel = part(p, "UIRefuel");
    loading->UIRefuel = refuel;
    loading->foregroundProgress = image(refuel, "Progress");
    loading->KMtext = text(refuel, "KMtext");
    loading->Speedtext = text(refuel, "Speedtext");
    loading->Startext = text(refuel, "Startext");
    loading->BtGoFUEL = part(refuel, "BtGoFUEL");
    loading->BtLoadingFUEL = part(refuel, "BtLoadingFUEL");
    loading->LoadingFUEL = text(loading->BtLoadingFUEL.get(), "Caption");
}

// The rank pictures sit inside the groups they belong to, so switching a group off hides its
// picture as well. The same-rank group is the one that also gets a UiPop.
inline void DialogScene::buildWin() {
    GameObject* p = panel("WinBox");
    win = p->AddComponent<WinGui>();
    win->txtType = text(p, "Type");
    win->txtEarn = text(p, "Earn");
    win->totalCoins = text(p, "TotalCoins");
    win->animSameRank = part(p, "SameRank");
    win->animSameRank->AddComponent<UiPop>();
    win->imgYourRank = image(win->animSameRank.get(), "YourRank");
    win->animNewRank = part(p, "NewRank");
    win->imgNewRank = image(win->animNewRank.get(), "NewRankPicture");
    win->animNewRankEffect = part(p, "NewRankEffect");
    win->goNextRank = part(p, "NextRank");
    win->imgPreviousRank = image(win->goNextRank.get(), "From");
    win->imgNextRank = image(win->goNextRank.get(), "To");
    win->txtNextRank = text(win->goNextRank.get(), "Points");
    win->goCongrats = part(p, "Congrats");
}

// The reason, the lost points and the rank picture hang directly on the panel, with no groups to
// switch between.
inline void DialogScene::buildLost() {
    GameObject* p = panel("LostBox");
    lost = p->AddComponent<LostGui>();
    lost->textFailedExplication = text(p, "FailedExplication");
    lost->textLostPoint = text(p, "LostPoint");
    lost->imgYourRank = image(p, "YourRank");
}

inline void DialogScene::buildPause() {
    GameObject* p = panel("PauseBox");
    pause = p->AddComponent<PauseGui>();
    pause->textQuality = text(p, "TextQuality");
    pause->textControl = text(p, "TextControl");
    pause->textRespawn = text(p, "TextRespawn");
    pause->btRetryingMission = part(p, "BtRetryingMission");
    pause->imgCtrlButton = image(p, "CtrlButton");
    pause->imgCtrlWheel = image(p, "CtrlWheel");
    pause->imgCtrlGyro = image(p, "CtrlGyro");
    // Selected pictures are 1, unselected 2.
    pause->ctrlButton1 = ui::Sprite::Create(nullptr, {1, 0, 1, 1});
    pause->ctrlButton2 = ui::Sprite::Create(nullptr, {2, 0, 1, 1});
    pause->ctrlWheel1 = ui::Sprite::Create(nullptr, {1, 0, 1, 1});
    pause->ctrlWheel2 = ui::Sprite::Create(nullptr, {2, 0, 1, 1});
    pause->ctrlGyro1 = ui::Sprite::Create(nullptr, {1, 0, 1, 1});
    pause->ctrlGyro2 = ui::Sprite::Create(nullptr, {2, 0, 1, 1});
    auto* slider = part(p, "SliderQuality")->AddComponent<ui::Slider>();
    // Wires the slider to the menu's handler. The count goes up before the handler runs, so it
    // records the notification whatever the handler then does.
    slider->onValueChanged.AddListener([this](float) {
        ++sliderChanges;
        pause->onClick_Quality();
    });
    pause->sliderQuality = slider;
    auto* toggle = part(p, "OptLefthand")->AddComponent<ui::Toggle>();
    // Wired like the slider. The new value is ignored here because the handler takes no argument.
    toggle->onValueChanged.AddListener([this](bool) {
        ++toggleChanges;
        pause->onClickOptionLefthand();
    });
    pause->optLefthand = toggle;
}

inline void DialogScene::buildRank() {
    GameObject* p = panel("MissionsBox");
    // Makes the panel fill the canvas, so the entries' positions are measured within the full
    // canvas area.
    p->GetComponent<ui::RectTransform>()->stretchToParent();
    rank = p->AddComponent<MissionsGui>();
    for (int i = 0; i <= ManageMission::NB_RANK; ++i) {
        ui::Image* entry = image(p, "Rank");
        auto* rt = entry->rectTransform();
        // Entries stand 50 apart and are centred on the panel: index 0 at -300, index 6 at 0 and
        // index 12 at 300. With a width of 40, a gap of 10 keeps neighbours apart.
        rt->anchoredPosition = {float(i) * 50.f - 300.f, 40.f};
        rt->sizeDelta = {40, 40};
        // The entries all have the same name, so their order in this list is what ties a picture
        // to its rank.
        rank->AllRank.push_back(entry);
    }
    GameObject* select = part(p, "RankSelect");
    // Larger than the 40 wide entries, so the marker's size cannot be mistaken for an entry's.
    select->GetComponent<ui::RectTransform>()->sizeDelta = {60, 60};
    rank->rankSelect = &select->transform();
    GameObject* effect = part(p, "RankEffect");
    // Starts where no entry stands, as they all lie at height 40. A test can therefore tell
    // whether the effect was moved to a rank.
    effect->GetComponent<ui::RectTransform>()->anchoredPosition = {100, -100};
    rank->rankEffect = &effect->transform();
    rank->nextRank = text(p, "NextRank");
}

}  // namespace dialog_test
