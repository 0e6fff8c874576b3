// Pictures of the pursuit and the escort in play, drawn off screen in the
// real city: a chase with the suspect's roof beacon and the arrest panel's
// progress bar part filled, and an escort with its gap gauge. A looking tool,
// not a test. usage: pursuit_screenshots <output folder> [width height]
#include <cstdio>
#include <string>

#include "content/escort/EscortAssets.h"
#include "content/pursuit/PursuitAssets.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "game/missions/scenarios/AICarController.h"
#include "game/missions/scenarios/FollowCar.h"
#include "game/missions/Patrolia.h"
#include "game/traffic/ArrestationMain.h"
#include "tests/content/pursuit/CityChase.h"

namespace {

using namespace pursuit_test;

void registerBoth() {
    content::registerPursuitAssets();
    content::registerEscortAssets();
}

void save(eng::Platform& platform, const std::string& file) {
    eng::writeFileAtomic(file, eng::encodePng(platform.renderer().readFrame()));
    std::printf("wrote %s\n", file.c_str());
}

void chase(eng::Platform& platform, const std::string& out) {
    CityRun city(11, registerBoth, [&](eng::Runtime& rt) { platform.attach(rt); });
    // Chosen and marked by the dispatcher, as an offer does: coloured roof beacon, edge indicator armed.
    TSSimpleCar* suspect = Config::mySkidvane ? Config::mySkidvane->ArrestMissionInit(0) : nullptr;
    if (!suspect) return;
    city.acceptAndGo(city.arrestCall(suspect, 150));
    float yaw = 0;
    city.placePlayer(city.behindOnLane(*suspect->gameObject(), 45, yaw), yaw);
    ChaseAutopilot pilot(city.input);
    ArrestationMain* arrest = eng::GameObject::Find("M1-prefab")->GetComponent<ArrestationMain>();
    // Chase until about a third of the arrest is done, then take the picture.
    float lostFor = 0;
    for (int f = 0; f < 120 * 60 && arrest->CarDamage < 0.22f; ++f) chaseFrame(city, pilot, *suspect, lostFor);
    // Close behind it for the picture, the suspect in view.
    city.placePlayer(city.behindOnLane(*suspect->gameObject(), 14, yaw), yaw);
    Config::MyPlayer->myGyro->SetForceGyro(true);
    Config::Step = Config::stepInGameButNotReady;
    pilot.restart();
    for (int f = 0; f < 40; ++f) pilot.drive(*city.player(), *suspect->gameObject(), kFrame), city.rt.runFrames(1, kFrame);
    std::printf("chase: damage %.2f, %.0f s left\n", double(arrest->CarDamage), double(arrest->mytime));
    save(platform, out + "/arrest-chase.png");
    // The suspect off to the side, out of view: the indicator at the screen edge points at it.
    const eng::Vec3 s = suspect->transform().position(), side = suspect->transform().right();
    city.placePlayer(s + side * 30.f, std::atan2(side.x, side.z) * eng::kRad2Deg);
    Config::Step = Config::stepInGameButNotReady;
    pilot.release();
    city.rt.runFrames(30, kFrame);
    save(platform, out + "/arrest-indicator.png");
}

void escort(eng::Platform& platform, const std::string& out, int route) {
    CityRun city(31, registerBoth, [&](eng::Runtime& rt) { platform.attach(rt); });
    auto* call = eng::GameObject::Create("ShotEscortCall")->AddComponent<OneRMission>();
    call->Type = Config::MissionType::Escort;
    call->PrefabID = content::escortPrefabId(route);
    call->DefaultObjectif = "护送车辆到达目的地";
    city.acceptAndGo(call);
    eng::GameObject* asset = eng::GameObject::Find("M" + std::to_string(content::escortPrefabId(route)) + "-prefab");
    FollowCar* script = asset ? asset->GetComponent<FollowCar>() : nullptr;
    if (!script || !script->aiCar) return;
    Config::Step = Config::stepInGame;
    GhostPlayer ghost(*city.player(), 26);
    for (int f = 0; f < 14 * 60; ++f) {
        ghost.follow(*script->aiCar->gameObject());
        city.rt.runFrames(1, kFrame);
    }
    std::printf("escort: gap %.0f m\n", double(script->distance));
    save(platform, out + "/escort-in-play.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [width height]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const int w = argc > 3 ? std::stoi(argv[2]) : 1280, h = argc > 3 ? std::stoi(argv[3]) : 720;
    eng::Platform platform;
    if (!platform.open({eng::PlatformMode::Offscreen, w, h, "", false, 0, false})) {
        std::fprintf(stderr, "no off-screen context\n");
        return 1;
    }
    chase(platform, out);
    escort(platform, out, 0);
    return 0;
}
