// Photographs the offer panel in the city off screen: the coin balance while
// driving freely, then the first call of a fresh profile half typed out. A
// looking tool, not a test.
// usage: offer_panel_shot <output folder> [width height]
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/core/Random.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/Patrolia.h"
#include "tests/content/missions/PatrolInCity.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [width height]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const int w = argc > 3 ? std::stoi(argv[2]) : 1280, h = argc > 3 ? std::stoi(argv[3]) : 720;
    const std::filesystem::path profileDir = std::filesystem::temp_directory_path() / "offer-panel-shot";
    std::filesystem::remove_all(profileDir);
    std::filesystem::create_directories(profileDir);
    eng::Prefs::open(profileDir / "profile.db");
    profile::Set(profile::coins, 12850);  // a balance with some digits
    eng::Random::global().setSeed(3);
    int rc = 0;
    {
        eng::Runtime rt;
        eng::Platform platform;
        if (!platform.open({eng::PlatformMode::Offscreen, w, h, "", false, 0, false})) {
            std::fprintf(stderr, "no off-screen context\n");
            return 1;
        }
        platform.attach(rt);
        eng::PhysicsWorld physics;
        rt.addModule(&physics);
        eng::UiSystem ui;
        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
        patrol_city_test::addPatrolToCity();
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        auto shoot = [&](const std::string& name) {
            rt.runFrames(1, 1.f / 30);
            const std::string file = out + "/" + name + "-" + size + ".png";
            eng::writeFileAtomic(file, eng::encodePng(platform.renderer().readFrame()));
            std::printf("%s\n", file.c_str());
        };
        rt.runFrames(150, 1.f / 30);  // five seconds of free driving
        shoot("offer-panel-balance");
        Patrolia* patrol = Config::mySkidvane.get();
        for (int i = 0; i < 600 && patrol && !patrol->offerOpen(); ++i) rt.runFrames(1, 1.f / 30);
        if (!patrol || !patrol->offerOpen()) {
            std::fprintf(stderr, "no call was offered\n");
            rc = 1;
        } else {
            rt.runFrames(30, 1.f / 30);
            shoot("offer-panel-analysing");
            // Analysis over at 1.9 s, then about half of the call typed.
            rt.runFrames(44, 1.f / 30);
            shoot("offer-panel");
        }
        Config::guiskin.reset();
        eng::Assets::clearCache();
        platform.detach();
    }
    eng::Prefs::close();
    std::filesystem::remove_all(profileDir);
    return rc;
}
