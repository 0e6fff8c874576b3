// The main menu with its cross-promotion tile fed by a local advert server,
// rendered off screen:  menu_cross_promotion_shot OUT.png [WxH]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "AdvertServer.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Http.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    int width = 1280, height = 720;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    const auto scratch = std::filesystem::temp_directory_path() / ("ias_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    eng::DataFolder::setOverride(scratch / "data");
    eng::Prefs::open(scratch / "profile.db");
    eng::Prefs::SetInt("YinSi", 1);
    eng::Prefs::SetInt("Yinsi", 1);
    eng::Prefs::SetInt("coins", 12850);
    eng::Prefs::SetInt("rank", 5200);
    texts::SetLanguage(texts::Language::Chinese);
    adshell::AdvertServer server;
    server.start();
    eng::Settings::set(eng::SettingKeys::adsHost, server.web.url(""));
    int rc = 1;
    {
        eng::Runtime rt;
        eng::Platform platform;
        eng::PlatformOptions po;
        po.mode = eng::PlatformMode::Offscreen;
        po.width = width;
        po.height = height;
        po.dpi = 160;
        po.fallBack = false;
        if (!platform.open(po)) return 1;
        platform.attach(rt);
        eng::InputSystem input;
        eng::AudioSystem audio(eng::AudioSystem::Output::Silent);
        eng::UiSystem ui;
        eng::PhysicsWorld physics;
        rt.addModule(&physics);
        eng::HttpClient client;
        content::registerGameScenes(rt);
        rt.loadSceneNow("Menu");
        for (int i = 0; i < 240; ++i) {
            rt.runFrames(1, 1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        rc = eng::Platform::savePng(platform.renderer().readFrame(), argv[1]) ? 0 : 1;
        Config::guiskin.reset();
        eng::Assets::clearCache();
        platform.detach();
    }
    eng::Prefs::close();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return rc;
}
