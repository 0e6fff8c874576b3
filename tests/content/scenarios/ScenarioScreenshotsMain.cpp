// Photographs each mission call in play in the city, off screen, with its
// panel: a go-to run-up to the destination beacon, a reach-speed run before
// and after the goal, and a cone course between its rings. A looking tool,
// not a test.
// usage: scenario_screenshots <output folder> [width height]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/freeflight/CityLayoutCache.h"
#include "content/scenarios/ScenarioAssets.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/Param2Point.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/scenarios/ReachSpeed.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {

// Fixed step for each simulated frame, so a frame count stands for game time: 75 frames are 1.25 s
// however long they take to render.
constexpr float kDt = 1.f / 60.f;

// Borrows the runtime, platform and injector by reference, so all three must outlive it. The
// scenes in main share one session, and each goes through launch, drive, shoot and end in that
// order.
struct Session {
    eng::Runtime& rt;
    eng::Platform& platform;
    eng::InputInjector& keys;
    std::string out;
    // Mirrors the injected key state; throttle relies on it to send only changes.
    bool held = false;

    MyPlayerManager* player() const { return Config::MyPlayer.get(); }
    CarPhysics* car() const { return player()->carPhysics.get(); }

    // Steps one frame before reading back, so the picture shows the latest state. The controls
    // stay as drive left them, so the car keeps moving during that frame.
    void shoot(const char* name) {
        rt.runFrames(1, kDt);
        const std::string file = out + "/" + name + ".png";
        eng::writeFileAtomic(file, eng::encodePng(platform.renderer().readFrame()));
        std::printf("%s\n", file.c_str());
    }
    // Called every frame by drive, but presses or releases only when the wanted state differs from
    // the held one.
    void throttle(bool on) {
        if (on == held) return;
        held = on;
        if (on) keys.pressKey(eng::Key::UpArrow);
        else keys.releaseKey(eng::Key::UpArrow);
    }
    // Re-aims every frame, since the angle to the target changes as the car moves. Time is the
    // only stop condition: reaching the target does not end the run, and the last throttle and
    // stick values remain set on return.
    void drive(const eng::Vec3& target, float speed, float seconds) {
        for (int i = 0; i < int(seconds / kDt); ++i) {
            Param2Point p;
            p.calculParam(player()->transform().position(), target, player()->transform().eulerAngles().y);
            // Steering is proportional up to 15 degrees off course and full lock beyond: 7.5
            // degrees gives half stick, 40 degrees is clamped to 1.
            keys.padAxis(0, eng::GamepadAxis::LeftX, std::clamp(p.angleXZ / 15.f, -1.f, 1.f));
            // Simple on/off speed control: the key is let go at the limit and pressed again once
            // the car falls below it.
            throttle(car()->Speed < speed);
            rt.step(kDt);
        }
    }
    void launch(Config::MissionType type, int prefabId, float timeleft, float cap, const std::string& objective, bool traffic) {
        auto* m = eng::GameObject::Create("Call")->AddComponent<OneRMission>();
        m->ID = prefabId;
        m->Type = type;
        m->PrefabID = prefabId;
        m->Timeleft = timeleft;
        m->Speed = cap;
        m->Traffic = traffic;
        m->DefaultObjectif = objective;
        // The fields are filled before this frame runs, so whatever the frame does with the call
        // sees complete values.
        rt.runFrames(1, kDt);
        // Neither mission manager call takes the mission as an argument, so it has to be set here
        // first.
        Config::currentRMISSION = m;
        Config::myMissionManager->PreLaunchMission();
        rt.runFrames(75, kDt);
        Config::myMissionManager->onClickLaunchMission();
        rt.runFrames(3, kDt);
    }
    // Lets go of both controls before aborting; otherwise the held key and stick would carry over
    // into the next launch.
    void end() {
        throttle(false);
        keys.padAxis(0, eng::GamepadAxis::LeftX, 0);
        Config::myMissionManager->onClickAbortMission();
        rt.runFrames(10, kDt);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [width height]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    // A custom size needs both numbers; with a width alone, 1280x720 is kept.
    const int w = argc > 3 ? std::stoi(argv[2]) : 1280, h = argc > 3 ? std::stoi(argv[3]) : 720;
    std::filesystem::create_directories(out);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "scenario_screenshots";
    std::filesystem::create_directories(data);
    eng::Prefs::open(data / "profile.db");
    int rc = 0;
    {
        // The inner scope destroys the runtime and its modules before the preferences are closed
        // below.
        eng::Runtime rt;
        eng::Platform platform;
        if (!platform.open({eng::PlatformMode::Offscreen, w, h, "", false, 0, false})) {
            std::fprintf(stderr, "no off-screen context\n");
            return 1;
        }
        platform.attach(rt);
        eng::InputSystem input;
        eng::UiSystem ui;
        eng::PhysicsWorld physics;
        rt.addModule(&physics);
        eng::InputInjector keys(input);
        content::registerGameScenes(rt);
        content::registerScenarioAssets();
        rt.loadSceneNow("FreeFlight");
        rt.runFrames(60, kDt);
        Session s{rt, platform, keys, out};
        const content::ScenarioPlans plans = content::planScenarios(content::cityLayout());

        // Go-to: on a road 110 m short of the destination, driving towards its beacon.
        {
            const content::GoToPlan& g = plans.goTo.front();
            s.launch(Config::MissionType::GoA, g.prefabId, 75.f, 0.f, "紧急情况！请尽快赶到<color=orange>现场</color>", true);
            const eng::Vec3 dirs[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
            // Tries the four axis directions in order and takes the first that yields a lane. If
            // none does, the car stays where the launch left it.
            for (const eng::Vec3& d : dirs) {
                const auto lane = content::cityLayout().lanes.nearest(g.destination + d * 110.f, 6.f, true);
                if (!lane) continue;
                eng::Vec3 at = lane->point;
                at.y = content::cityLayout().terrain.height(at.x, at.z) + 0.6f;
                const eng::Vec3 to = g.destination - at;
                // Yaw 0 faces +z, hence x before z in atan2: a destination 110 m away along +x
                // gives 90 degrees.
                s.player()->transform().setRotation(eng::eulerToQuat({0, std::atan2(to.x, to.z) * eng::kRad2Deg, 0}));
                s.player()->transform().setPosition(at);
                // Moving the transform does not stop the body, so its old velocity is cleared
                // before the run-up.
                s.car()->thisRigidbody->setVelocity({0, 0, 0});
                break;
            }
            // At 10 m/s, 6.5 s covers at most about 65 m of the 110 m, so the beacon is still
            // ahead in the picture.
            s.drive(g.destination, 10.f, 6.5f);
            s.shoot("mission-goto");
            s.end();
        }
        // Reach-speed: flat out down the straight, then past the goal.
        {
            const content::SpeedPlan& p = plans.speeds.front();
            s.launch(Config::MissionType::ReachSpeed, p.prefabId, 30.f, 300.f,
                     "加速到 <color=orange>" + std::to_string(int(p.goalSpeed)) + " km/h</color>", false);
            rt.runFrames(3, kDt);
            // A limit of 1000 is meant to be out of reach, so the throttle stays down throughout.
            s.drive(p.end, 1000.f, 9.f);
            s.shoot("mission-reachspeed");
            ReachSpeed* rs = eng::GameObject::FindIncludingInactive("M" + std::to_string(p.prefabId) + "-prefab")
                                 ->GetComponentInChildren<ReachSpeed>(true);
            // Each pass drives a single frame, so the flag is checked every frame, for up to 1200
            // frames or 20 s. The second picture is taken even if the goal is not reached by then.
            for (int i = 0; i < 1200 && rs && !rs->isReach240; ++i) s.drive(p.end, 1000.f, kDt);
            s.drive(p.end, 1000.f, 0.3f);
            s.shoot("mission-reachspeed-goal");
            s.end();
        }
        // Cone course: between the rings of the training ground.
        {
            const content::CoursePlan& c = plans.courses.front();
            s.launch(Config::MissionType::Checkpoint, c.prefabId, 0.f, 0.f, "穿过所有<color=lime>检查点</color>，不要碰到圆锥体", false);
            rt.runFrames(3, kDt);
            // Without gates the car is not driven, yet both pictures are still taken; with just
            // one gate, the second drive is skipped.
            if (!c.gates.empty()) s.drive(c.gates.front().position, 7.f, 1.5f);
            s.shoot("mission-conecourse");
            if (c.gates.size() > 1) s.drive(c.gates[1].position, 7.f, 3.f);
            s.shoot("mission-conecourse-rings");
            s.end();
        }
        // The skin is static and would outlive this block, so it and the cached assets are
        // released while the platform is still attached.
        Config::guiskin.reset();
        eng::Assets::clearCache();
        platform.detach();
    }
    eng::Prefs::close();
    return rc;
}
