// The police car running down a lamp post on the pavement, off screen:
// knocked_post_shot OUT.png [LAMP_INDEX]. The car is driven into the post by
// its throttle; the picture is taken from the road while the post falls.
// Prints how many posts and post triggers the city has, and the speeds.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/StreetPosts.h"
#include "content/scenes/GameScenes.h"
#include "engine/input/InputInjector.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "game/core/Config.h"
#include "game/core/Param2Point.h"
#include "game/ui/CameraMove.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/MyPlayerManager.h"
#include "tools/OffscreenStage.h"

namespace {

using eng::Vec3;

// Distance in the ground plane only: height is ignored, so a car or post standing higher or lower
// still compares by its place on the map.
float flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Nothing but the lamp itself within `room` of the run-up and run-out.
bool clear(const city::CityLayout& city, const Vec3& from, const Vec3& to, const Vec3& lamp, float room) {
    // Samples the straight line once per metre and fails at the first obstacle. The two ends must
    // differ in plan, because the step below divides by this length.
    const float length = flat(from, to);
    for (float t = 0; t <= length; t += 1.f) {
        const Vec3 p = from + (to - from) * (t / length);
        if (city.river.inWater(p.x, p.z)) return false;
        for (const auto& tr : city.scenery.trees)
            if (flat(tr.position, p) < room) return false;
        // The target lamp is itself in this list, so it is recognised by position: a light within
        // 0.1 m of `lamp` doesn't count as an obstacle.
        for (const auto& l : city.scenery.streetLights)
            if (flat(l.position, p) < room && flat(l.position, lamp) > 0.1f) return false;
        for (const auto& l : city.scenery.trafficLights)
            if (flat(l.position, p) < room) return false;
        for (const auto& pr : city.scenery.props)
            if (flat(pr.position, p) < room) return false;
        for (const auto& b : city.scenery.buildings)
            if (b.footprint.containsXZ(p, room)) return false;
    }
    return true;
}

}  // namespace

// Returns 2 for missing arguments, 1 when the scene can't be set up, the post isn't knocked or a
// picture can't be saved, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: knocked_post_shot OUT.png [LAMP_INDEX]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::size_t wanted = argc > 2 ? std::size_t(std::atoi(argv[2])) : 0;
    // The process id keeps the profiles of runs going on at the same time apart.
    const auto scratch = std::filesystem::temp_directory_path() / ("knocked_post_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    eng::Prefs::open(scratch / "profile.db");
    int rc = 1;
    {
        tools::OffscreenStage stage(1280, 720);
        if (!stage.ok()) return 1;
        eng::Runtime& rt = stage.rt;
        eng::InputInjector keys{*stage.input};
        const float dt = 1.f / 60.f;
        const city::CityLayout& city = content::cityLayout();
        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
        rt.runFrames(30, dt);

        std::size_t posts = 0, triggers = 0;
        if (eng::GameObject* root = eng::GameObject::Find("StreetPosts"))
            for (content::StreetPostTile* t : root->GetComponentsInChildren<content::StreetPostTile>(true)) {
                posts += t->posts.size();
                ++triggers;
            }
        std::printf("%zu posts (%zu lamps, %zu signals) in %zu triggers\n", posts, city.scenery.streetLights.size(),
                    city.scenery.trafficLights.size(), triggers);

        // A lamp on open pavement, the n-th that has room for a run-up along its road.
        const city::StreetLight* lamp = nullptr;
        Vec3 along{};
        std::size_t seen = 0;
        for (const auto& l : city.scenery.streetLights) {
            // The car is set down by terrain height, so a lamp whose base is more than 0.3 m off
            // the terrain would not stand on the car's level.
            if (std::abs(l.position.y - city.terrain.height(l.position.x, l.position.z)) > 0.3f) continue;
            const float a = l.yawDegrees * eng::kDeg2Rad;
            // The road direction is square to the lamp's yaw: yaw 0 gives (1, 0, 0), yaw 90 gives
            // (0, 0, -1).
            const Vec3 d{std::cos(a), 0, -std::sin(a)};
            // `seen` advances only for lamps that pass the check, so LAMP_INDEX counts usable
            // lamps, not all of them. The corridor runs from 45 m before the lamp to 15 m past it.
            if (clear(city, l.position - d * 45.f, l.position + d * 15.f, l.position, 2.f) && seen++ == wanted) {
                lamp = &l;
                along = d;
                break;
            }
        }
        auto* player = Config::MyPlayer.get();
        eng::GameObject* camera = eng::GameObject::Find("Main Camera");
        if (!lamp || !player || !camera) {
            std::fprintf(stderr, "no lamp with a run-up, no car or no camera\n");
            return 1;
        }
        // Perpendicular to `along`; at yaw 0 it is (0, 0, 1). The camera is moved out along it
        // later.
        const Vec3 arm{std::sin(lamp->yawDegrees * eng::kDeg2Rad), 0, std::cos(lamp->yawDegrees * eng::kDeg2Rad)};
        const Vec3 start = lamp->position - along * 45.f;
        player->transform().setPosition({start.x, city.terrain.height(start.x, start.z) + 0.6f, start.z});
        // Yaw 0 faces +z, hence atan2(x, z): an `along` of (1, 0, 0) gives 90 degrees.
        player->transform().setEulerAngles({0, std::atan2(along.x, along.z) * eng::kRad2Deg, 0});
        rt.runFrames(2, dt);

        // The layout's lamp and the post in the scene are separate records, matched here by
        // standing within 5 cm of each other.
        content::StreetPostTile* tile = nullptr;
        std::size_t index = 0;
        for (content::StreetPostTile* t : eng::GameObject::Find("StreetPosts")->GetComponentsInChildren<content::StreetPostTile>(true))
            for (std::size_t i = 0; i < t->posts.size(); ++i)
                if (flat(t->posts[i].position, lamp->position) < 0.05f) tile = t, index = i;
        if (!tile) {
            std::fprintf(stderr, "the lamp has no standing post\n");
            return 1;
        }
        CarPhysics* car = player->carPhysics.get();
        bool throttle = false;
        float hitSpeed = 0;
        // Drive at 50 km/h along the pavement line into the post, then brake.
        for (int f = 0; f < 900 && !tile->posts[index].loose; ++f) {
            Param2Point p;
            const Vec3 ahead = lamp->position + along * (glm::dot(player->transform().position() - lamp->position, along) + 10.f);
            p.calculParam(player->transform().position(), ahead, player->transform().eulerAngles().y);
            // Steering grows with the angle: 7.5 gives half stick, 15 or more gives full.
            keys.padAxis(0, eng::GamepadAxis::LeftX, std::clamp(p.angleXZ / 15.f, -1.f, 1.f));
            // 50 km/h is about 13.9 m/s. The key is touched only when the wanted state changes.
            const bool want = car->Speed < 50.f / 3.6f;
            if (want != throttle) {
                if (want) keys.pressKey(eng::Key::UpArrow);
                else keys.releaseKey(eng::Key::UpArrow);
                throttle = want;
            }
            // Read before the step, so after the hit it still holds the speed from before the
            // impact.
            hitSpeed = car->Speed;
            rt.step(dt);
        }
        if (throttle) keys.releaseKey(eng::Key::UpArrow);
        keys.padAxis(0, eng::GamepadAxis::LeftX, 0);
        keys.pressKey(eng::Key::DownArrow);
        // Stays empty if the loop ran out of time without a hit.
        eng::Ref<eng::GameObject> fallen = tile->posts[index].object;
        if (!fallen) {
            std::fprintf(stderr, "the car never knocked the post\n");
            return 1;
        }
        // Watched from the road, a little behind the post.
        if (auto* chase = camera->GetComponent<CameraMove>()) chase->setEnabled(false);
        camera->transform().setPosition(lamp->position + arm * 8.5f - along * 11.f + Vec3(0, 3.f, 0));
        camera->transform().LookAt(lamp->position + along * 3.f + Vec3(0, 3.f, 0));
        for (int f = 0; f < 240 && fallen; ++f) {
            rt.step(dt);
            // An up.y of 0.8 is a tilt of about 37 degrees, so the picture catches the post in
            // mid-fall.
            if (fallen->transform().up().y < 0.8f) break;
        }
        if (!fallen) return 1;
        std::printf("hit at %.1f km/h, %.1f km/h a moment later; post tilted %.0f degrees\n", hitSpeed * 3.6f, car->Speed * 3.6f,
                    std::acos(std::clamp(fallen->transform().up().y, -1.f, 1.f)) * eng::kRad2Deg);
        rc = eng::Platform::savePng(stage.platform.renderer().readFrame(), out) ? 0 : 1;
        // And once it lies still, for a look at where it came to rest (OUT with "-lying" before .png).
        rt.runFrames(150, dt);
        if (fallen) {
            std::printf("after 2.5 s: post tilted %.0f degrees, foot %.1f m from where it stood\n",
                        std::acos(std::clamp(fallen->transform().up().y, -1.f, 1.f)) * eng::kRad2Deg, flat(fallen->transform().position(), lamp->position));
            // Cuts the last four characters, whatever they are: "shot.png" becomes
            // "shot-lying.png".
            const std::string lying = out.size() > 4 ? out.substr(0, out.size() - 4) + "-lying.png" : out + "-lying.png";
            // Only a failure is recorded here, so a failed first picture still decides the exit
            // code.
            if (!eng::Platform::savePng(stage.platform.renderer().readFrame(), lying)) rc = 1;
        }
        keys.releaseKey(eng::Key::DownArrow);
        // Released while the stage is still up; it is torn down at the end of this block.
        Config::guiskin.reset();
        eng::Assets::clearCache();
    }
    // The profile lies in the scratch folder, so it is closed before the folder is deleted.
    eng::Prefs::close();
    std::filesystem::remove_all(scratch);
    return rc;
}
