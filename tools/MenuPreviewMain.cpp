// Renders the consent screen and the menu off screen and saves the frame,
// reaching each screen by taps as a player would:
//   menu_preview --shot consent|consent-oppo|menu|options|about|story|quit|loading|go [--size WxH] [--language zh|en] --out FILE
// "loading" is the loading screen while the city builds, "go" once Go shows.
// The profile lives in a scratch folder with a few totals in it; without
// --language the system locale picks the language, as in the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SystemLocale.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputInjector.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"
#include "tools/OffscreenStage.h"

namespace {

struct Options {
    std::string shot = "menu", out = "menu.png", language;
    int width = 1280, height = 720;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--shot") o.shot = argv[++i];
        else if (a == "--out") o.out = argv[++i];
        else if (a == "--language") o.language = argv[++i];
        else if (a == "--size") std::sscanf(argv[++i], "%dx%d", &o.width, &o.height);
    }
    return o;
}

void seedProfile(const std::string& shot) {
    if (shot.rfind("consent", 0) == 0) return;  // a first start
    eng::Prefs::SetInt("YinSi", 1);
    eng::Prefs::SetInt("Yinsi", 1);
    eng::Prefs::SetInt("coins", 12850);
    eng::Prefs::SetInt("rank", 5200);
    eng::Prefs::SetInt("findstars", 4);
    eng::Prefs::SetFloat("distancekm", 48.7f);
    eng::Prefs::SetFloat("maxspeed", 36.5f);
}

bool isShown(const char* name) {
    eng::GameObject* g = eng::GameObject::FindIncludingInactive(name);
    return g && g->activeInHierarchy();
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const auto scratch = std::filesystem::temp_directory_path() / ("menu_preview_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    eng::Prefs::open(scratch / "profile.db");
    seedProfile(o.shot);
    if (!o.language.empty()) eng::Prefs::SetString("language", o.language);
    texts::LoadLanguage(eng::systemLanguageTag());
    if (o.shot == "consent-oppo") eng::Settings::set("publisher.channel", "OPPO");

    int rc = 1;
    {
        tools::OffscreenStage stage(o.width, o.height);
        if (!stage.ok()) return 1;
        eng::Runtime& rt = stage.rt;
        eng::Platform& platform = stage.platform;
        eng::UiSystem& ui = *stage.ui;
        const float dt = 1.f / 60.f;
        auto tap = [&](const char* name) {
            ui.tap(name);
            rt.runFrames(1, dt);
        };

        content::registerGameScenes(rt);
        rt.loadSceneNow(o.shot.rfind("consent", 0) == 0 ? "Consent" : "Menu");
        rt.runFrames(2, dt);
        if (o.shot == "menu") rt.runFrames(150, dt);  // the turntable shows the car from its side
        else if (o.shot == "options") tap("Options");
        else if (o.shot == "about") tap("About");
        else if (o.shot == "story") tap("StoryMode");
        else if (o.shot == "quit") {
            // Escape on the main screen, as a player leaving would press it.
            eng::InputInjector keys(*stage.input);
            keys.pressKey(eng::Key::Escape);
            rt.runFrames(1, dt);
            keys.releaseKey(eng::Key::Escape);
            rt.runFrames(2, dt);
        }
        else if (o.shot == "loading" || o.shot == "go") {
            tap("Play");
            rt.runFrames(40, dt);
            for (int i = 0; o.shot == "go" && !isShown("BtGo") && i < 6000; ++i) rt.runFrames(1, dt);
        }
        rt.runFrames(1, dt);
        rc = eng::Platform::savePng(platform.renderer().readFrame(), o.out) ? 0 : 1;
        Config::guiskin.reset();
        eng::Assets::clearCache();
    }
    eng::Prefs::close();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return rc;
}
