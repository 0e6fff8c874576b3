// The police car in the city with its lights and siren on, filmed by the
// follow camera from behind, from the side and from the front, off screen:
//   lights_shots [--size WxH] OUT_PREFIX
// writes OUT_PREFIX-behind.png, -side.png and -front.png. A look at the
// flares: they sit on the light bar and nowhere else.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "content/scenes/GameScenes.h"
#include "engine/input/InputInjector.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/ui/CameraMove.h"
#include "tools/OffscreenStage.h"

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    std::string prefix;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
        else prefix = argv[i];
    }
    if (prefix.empty()) {
        std::fprintf(stderr, "usage: lights_shots [--size WxH] OUT_PREFIX\n");
        return 2;
    }
    const auto scratch = std::filesystem::temp_directory_path() / ("lights_shots_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    eng::Prefs::open(scratch / "profile.db");
    eng::Prefs::SetFloat("fuel", 0.8f);

    int failures = 0;
    {
        tools::OffscreenStage stage(width, height);
        if (!stage.ok()) return 1;
        eng::Runtime& rt = stage.rt;
        eng::InputInjector inject(*stage.input);
        const float dt = 1.f / 60.f;

        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
        rt.runFrames(240, dt);  // the start shot swings in behind the car
        inject.pressKey(eng::Key::Space);
        rt.runFrames(2, dt);
        inject.releaseKey(eng::Key::Space);
        rt.runFrames(30, dt);

        eng::GameObject* cameraObject = eng::GameObject::Find("Main Camera");
        CameraMove* camera = cameraObject ? cameraObject->GetComponent<CameraMove>() : nullptr;
        if (!camera) {
            std::fprintf(stderr, "no follow camera in the city\n");
            return 1;
        }
        struct Angle {
            const char* name;
            eng::Vec3 view;  // pitch, yaw, roll around the car
        };
        for (const Angle& a : {Angle{"behind", {8, 0, 0}}, Angle{"side", {12, 95, 0}}, Angle{"front", {10, 180, 0}}}) {
            // Held as a player holds a drag, so the camera does not ease back behind the car.
            camera->isRetourAngleNormal = false;
            camera->rotateView = a.view;
            rt.runFrames(45, dt);
            const std::string out = prefix + "-" + a.name + ".png";
            if (!eng::Platform::savePng(stage.platform.renderer().readFrame(), out)) {
                std::fprintf(stderr, "could not write %s\n", out.c_str());
                ++failures;
            } else {
                std::printf("%s\n", out.c_str());
            }
        }
        Config::guiskin.reset();
        eng::Assets::clearCache();
    }
    eng::Prefs::close();
    std::filesystem::remove_all(scratch);
    return failures == 0 ? 0 : 1;
}
