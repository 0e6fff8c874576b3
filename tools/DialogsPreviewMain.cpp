// Opens one of the city's dialogs over the city, off screen, and saves the
// frame, for checking the layouts at any screen size:
//   dialogs_preview --shot loading|refuel|win|winsame|top|lost|lostfree|pause|pausemission|rank|slow
//                   [--size WxH] [--rank N] [--seconds S] [--language zh|en] --out FILE
// The dialogs run as in play: the shot is taken S seconds after the dialog
// was asked to open (each shot has a telling default). The profile lives in a
// scratch folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "content/dialogs/Dialogs.h"
#include "content/hud/Hud.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/dialogs/LoadingMissionGui.h"
#include "game/missions/dialogs/LostGui.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/missions/dialogs/PauseGui.h"
#include "game/missions/dialogs/WinGui.h"
#include "game/missions/rank/MissionsGui.h"
#include "tools/OffscreenStage.h"

namespace {

struct Options {
    std::string shot = "win", out = "dialog.png";
    int width = 1280, height = 720, rank = -99;
    float seconds = -1;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--shot") o.shot = argv[++i];
        else if (a == "--out") o.out = argv[++i];
        else if (a == "--size") std::sscanf(argv[++i], "%dx%d", &o.width, &o.height);
        else if (a == "--rank") o.rank = std::atoi(argv[++i]);
        else if (a == "--language") texts::SetLanguage(std::string_view(argv[++i]) == "en" ? texts::Language::English : texts::Language::Chinese);
        else if (a == "--seconds") o.seconds = std::strtof(argv[++i], nullptr);
    }
    return o;
}

// The city as the game builds it, with these dialogs in it.
void loadCity(eng::Runtime& rt) {
    content::registerGameScenes(rt);
    rt.loadSceneNow("FreeFlight");
    eng::GameObject* manager = eng::GameObject::Find("GuiManager");
    if (!manager || !manager->GetComponent<ManageDialog>()) {
        // A city built before these dialogs: set its stand-ins aside.
        for (const char* old : {"GuiManager", "PauseLowFps"})
            if (eng::GameObject* g = partner::FindObject(old)) {
                g->name += " (old)";
                eng::Destroy(g);
            }
        content::buildDialogs();
    }
    if (!Config::myMissionManager) eng::GameObject::Create("Missions")->AddComponent<ManageMission>();
    if (ManageMission* missions = Config::myMissionManager.get()) missions->Ranks = content::rankPictures();
}

OneRMission* sampleCall(int reward) {
    auto* call = eng::GameObject::Create("PreviewCall")->AddComponent<OneRMission>();
    call->Titre911 = "银行抢劫案";
    call->Message911 = "市中心银行发生抢劫，嫌疑人驾驶一辆白色轿车向东逃窜。请立即前往拦截。";
    call->DefaultObjectif = "拦截嫌疑车辆";
    call->SecondObjectif = "不要让它逃出城区";
    call->EarnCoin = reward;
    Config::currentRMISSION = call;
    return call;
}

template <class T>
T* on(const char* name) {
    return partner::Find<T>(name, "dialogs_preview");
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const auto scratch = std::filesystem::temp_directory_path() / ("dialogs_preview_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    eng::Prefs::open(scratch / "profile.db");
    eng::Prefs::SetInt("findstars", 4);
    // The dashboard reads the driving totals from the profile when the city starts.
    eng::Prefs::SetFloat("distancekm", 128.46f);
    eng::Prefs::SetFloat("maxspeed", 52.3f);
    eng::Prefs::SetInt("coins", 12500);  // start-up loads the balance from the profile

    int rc = 1;
    {
        tools::OffscreenStage stage(o.width, o.height);
        if (!stage.ok()) return 1;
        eng::Runtime& rt = stage.rt;
        eng::Platform& platform = stage.platform;
        const float dt = 1.f / 60.f;

        loadCity(rt);
        rt.runFrames(30, dt);
        float seconds = 0.1f;
        const std::string& s = o.shot;
        if (s == "loading" || s == "refuel") {
            Config::RANK = o.rank != -99 ? o.rank : 7500;
            sampleCall(900);
            Config::Step = s == "loading" ? Config::stepLoadingMission : Config::stepRefuel;
            on<LoadingMissionGui>("LoadingMissionBox")->showLoadingMission(true, s == "loading" ? 0 : 1);
            seconds = s == "loading" ? 1.3f : 2.f;
        } else if (s == "win" || s == "winsame" || s == "top") {
            Config::RANK = o.rank != -99 ? o.rank : s == "win" ? 1500 : s == "top" ? 23500 : 4200;
            sampleCall(s == "top" ? 1000 : 900);
            Config::Step = Config::stepWinMission;
            Config::MissionStep = Config::mstepEnd;
            on<WinGui>("WinBox")->showWin(true);
            seconds = 3.3f;  // the coins are counting up
        } else if (s == "lost" || s == "lostfree") {
            Config::RANK = o.rank != -99 ? o.rank : 4200;
            sampleCall(900);
            Config::Step = Config::stepFinFailed;
            Config::MissionStep = s == "lost" ? Config::mstepInGame : Config::mstepNone;
            Config::failedExplication = s == "lost" ? "嫌疑人逃脱了，时间已到" : "你的警车掉进了水里";
            on<LostGui>("LostBox")->showLost(true);
            seconds = 1.3f;
        } else if (s == "pause" || s == "pausemission") {
            if (s == "pausemission") {
                sampleCall(900);
                Config::MissionStep = Config::mstepInGame;
            }
            Config::Step = Config::stepInGame;
            on<PauseGui>("PauseBox")->askForPause();
        } else if (s == "rank") {
            Config::RANK = o.rank != -99 ? o.rank : 7500;
            Config::Step = Config::stepShowMissions;
            on<MissionsGui>("MissionsBox")->showMissions(true);
        } else if (s == "slow") {
            on<ManageDialog>("GuiManager")->showPauseLowFps(true);
        }
        if (o.seconds >= 0) seconds = o.seconds;
        // Unscaled frames: the pause stops scaled time but the frame still draws.
        rt.runFrames(std::max(2, int(seconds / dt + 0.5f)), dt);
        rc = eng::Platform::savePng(platform.renderer().readFrame(), o.out) ? 0 : 1;
        Config::guiskin.reset();
        eng::Assets::clearCache();
    }
    eng::Prefs::close();
    std::filesystem::remove_all(scratch);
    return rc;
}
