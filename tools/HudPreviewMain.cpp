// Renders the HUD off screen and saves the frame, for checking the pictures
// and layouts at any screen size:
//   hud_preview --shot city|nofuel|star|starview|badges|achievement [--size WxH] [--rank N] [--fuel F] [--star I] --out FILE
// "city" drives off with the dashboard showing, "nofuel" then runs dry; "starview" parks the car in
// front of a bonus star and "star" then collects it; "achievement" plays the celebration over the city;
// "badges" lays out the rank pictures. The profile lives in a scratch folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "content/freeflight/CityLayoutCache.h"
#include "content/hud/Hud.h"
#include "content/hud/HudUi.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/rank/StarsMain.h"
#include "game/missions/rank/StarsOne.h"
#include "game/ui/ToolBoard.h"
#include "tools/OffscreenStage.h"

namespace {

struct Options {
    std::string shot = "city", out = "hud.png";
    int width = 1280, height = 720, rank = 7500;
    float fuel = 0.62f;
    int star = 6;  // which of the city's stars the pickup shows
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--shot") o.shot = argv[++i];
        else if (a == "--out") o.out = argv[++i];
        else if (a == "--size") std::sscanf(argv[++i], "%dx%d", &o.width, &o.height);
        else if (a == "--rank") o.rank = std::atoi(argv[++i]);
        else if (a == "--fuel") o.fuel = std::strtof(argv[++i], nullptr);
        else if (a == "--star") o.star = std::atoi(argv[++i]);
    }
    return o;
}

// The city with the HUD wired in as the game wires it.
void loadCity(eng::Runtime& rt) {
    content::registerGameScenes(rt);
    rt.loadSceneNow("FreeFlight");
    if (!eng::GameObject::Find("ToolBoard")) content::buildDashboard();
    if (!eng::GameObject::Find("MainStars")) content::buildStars(content::cityLayout());
    if (ManageMission* missions = Config::myMissionManager.get()) {
        missions->Ranks = content::rankPictures();
        missions->NoFuelObj = content::noFuelNotice();
    }
}

void badgeSheet() {
    eng::GameObject* root = eng::GameObject::Create("Badges");
    content::hud::screenCanvas(root, 0);
    auto* back = content::hud::element(root, "Back", {0.5f, 0.5f}, {0, 0}, {0, 0});
    back->stretchToParent();
    back->gameObject()->AddComponent<eng::ui::Image>()->color = {0.1f, 0.13f, 0.19f, 1};
    const auto pictures = content::rankPictures();
    for (int i = 0; i < int(pictures.size()); ++i) {
        const float x = -330.f + 110.f * float(i % 7) + (i >= 7 ? 55.f : 0.f);
        const float y = i < 7 ? 70.f : -100.f;
        auto* badge = content::hud::element(root, "Badge " + std::to_string(i), {0.5f, 0.5f}, {x, y}, {96, 96});
        badge->gameObject()->AddComponent<eng::ui::Image>()->sprite = pictures[std::size_t(i)];
        content::hud::label(root, "Caption " + std::to_string(i), i == 0 ? "无军衔" : std::to_string(i), 18, {x, y - 64},
                            {100, 24}, {0.85f, 0.9f, 1.f, 1});
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const auto scratch = std::filesystem::temp_directory_path() / ("hud_preview_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    eng::Prefs::open(scratch / "profile.db");
    eng::Prefs::SetFloat("fuel", o.fuel);
    eng::Prefs::SetFloat("distancekm", 128.4f);
    eng::Prefs::SetInt("rank", o.rank);  // start-up loads the profile into the game state
    eng::Prefs::SetInt("coins", 12500);

    int rc = 1;
    {
        tools::OffscreenStage stage(o.width, o.height);
        if (!stage.ok()) return 1;
        eng::Runtime& rt = stage.rt;
        eng::Platform& platform = stage.platform;
        eng::InputSystem& input = *stage.input;
        eng::InputInjector keys(input);
        const float dt = 1.f / 60.f;

        if (o.shot == "badges") {
            content::registerHudAssets();
            badgeSheet();
            rt.runFrames(2, dt);
        } else {
            loadCity(rt);
            rt.runFrames(30, dt);
            if (o.shot == "city" || o.shot == "nofuel") {
                keys.pressKey(eng::Key::UpArrow);
                rt.runFrames(150, dt);
                if (o.shot == "nofuel") {
                    // The tank runs dry on the next metre.
                    eng::GameObject::Find("ToolBoard")->GetComponent<ToolBoard>()->FillFuelCL = 1e-5f;
                    rt.runFrames(20, dt);
                }
            } else if (o.shot == "star" || o.shot == "starview") {
                // Park the car in front of a star, then let it collect the star.
                auto* stars = eng::GameObject::Find("MainStars")->GetComponent<StarsMain>();
                StarsOne* star = stars->allStars.at(std::size_t(o.star)).get();
                eng::GameObject* car = eng::GameObject::Find("Player");
                const eng::Vec3 at = star->transform().position();
                car->transform().setPosition(at + eng::Vec3(0, 0.5f, -10.f));
                car->transform().setRotation(eng::quatIdentity());
                stars->ActiveAllStars(true);
                rt.runFrames(156, dt);  // the camera settles behind the car, the star turns to face it
                if (o.shot == "star") {
                    star->OnTriggerEnter(*car->GetComponentInChildren<eng::Collider>());
                    rt.runFrames(16, dt);
                }
            } else if (o.shot == "achievement") {
                eng::Instantiate(*eng::Assets::LoadPrefab(content::kAchievementAsset));
                rt.runFrames(66, dt);  // the first volley in full bloom
            }
        }
        rc = eng::Platform::savePng(platform.renderer().readFrame(), o.out) ? 0 : 1;
        Config::guiskin.reset();
        eng::Assets::clearCache();
    }
    eng::Prefs::close();
    std::filesystem::remove_all(scratch);
    return rc;
}
