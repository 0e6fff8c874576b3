// Off-screen pictures of the police car on the proving ground, for looking
// at the car and its effects without a display:
//   provingground_shots OUTPUT_DIR
// Drives a fixed script with fixed steps and writes a few PNGs.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "content/provingground/ProvingGround.h"
#include "content/provingground/ProvingGroundLayout.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/ui/CameraMove.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/MyPlayerManager.h"
#include "game/vehicle/PlayerMove.h"

namespace {

namespace pg = content::proving;

struct Shots {
    eng::Runtime& rt;
    eng::Platform& platform;
    CarPhysics* car;
    eng::Transform* cam;
    std::filesystem::path dir;
    // Camera offset in the car's frame, and the point it looks at.
    eng::Vec3 eye{0, 3, -9}, look{0, 0.9f, 0};

    void frame() {
        eng::Transform& t = car->transform();
        const eng::Quat yaw = eng::angleAxis(t.eulerAngles().y, eng::vec::up);
        cam->setPosition(t.position() + yaw * eye);
        cam->LookAt(t.position() + yaw * look);
        rt.step(0.02f);
    }
    void run(float seconds, const std::function<void()>& drive = {}) {
        for (int i = 0; i < int(seconds * 50); ++i) {
            if (drive) drive();
            frame();
        }
    }
    void save(const char* name) {
        platform.renderer().requestCapture();
        frame();
        const auto path = (dir / name).string();
        if (!platform.renderer().hasCapture() || !eng::Platform::savePng(platform.renderer().takeCapture(), path))
            std::printf("no picture for %s\n", name);
        else
            std::printf("%s\n", path.c_str());
    }
    void place(const eng::Vec3& p, float yaw) {
        car->transform().setPosition(p);
        car->transform().setRotation(eng::angleAxis(yaw, eng::vec::up));
        car->thisRigidbody->setVelocity(eng::vec::zero);
        car->thisRigidbody->setAngularVelocity(eng::vec::zero);
        car->InputMotor(0);
        car->InputSteer(0);
        car->InputBreak(0);
        run(1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "proving-ground-shots";
    std::filesystem::create_directories(dir);
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    rt.addModule(&physics);
    eng::Platform platform;
    eng::PlatformOptions po;
    po.mode = eng::PlatformMode::Offscreen;
    po.fallBack = false;
    if (!platform.open(po)) return 1;
    platform.attach(rt);
    eng::AudioSystem audio(eng::AudioSystem::Output::Silent);
    rt.addModule(&audio);
    Config::COLORSMOKE = {1, 1, 1, 1};  // what a fresh profile gives
    content::registerProvingGround(rt, 0);
    rt.loadSceneNow(pg::kSceneName);
    rt.step(0.02f);
    rt.step(0.02f);
    eng::GameObject* player = eng::GameObject::Find("Player");
    eng::GameObject* camObj = eng::GameObject::Find("Main Camera");
    if (!player || !camObj) return 1;
    player->GetComponent<MyPlayerManager>()->setEnabled(false);
    if (auto* follow = camObj->GetComponent<CameraMove>()) follow->setEnabled(false);
    Shots s{rt, platform, player->GetComponent<CarPhysics>(), &camObj->transform(), dir};
    Config::Step = Config::stepInGame;

    s.place(pg::kStart, 0);
    player->GetComponent<GyroManage>()->SetForceGyro(true);
    s.eye = {4.2f, 1.6f, 5.5f};
    s.run(0.5f);
    s.save("car-front-lights.png");
    s.eye = {-3.5f, 2.2f, -6};
    s.save("car-rear.png");

    s.eye = {0, 3, -9};
    s.run(5, [&] { s.car->InputMotor(1); });
    s.save("chase-east-straight.png");

    // Handbrake turn into the north bend: smoke.
    s.eye = {7, 3, 2};
    s.run(1.2f, [&] {
        s.car->InputMotor(0);
        s.car->InputSteer(-0.7f);
        s.car->InputBreak(1);
    });
    s.save("handbrake-smoke.png");

    // A held arrow key with the throttle floored through the infield at town
    // speed: the car drifts a little and keeps turning, never spins.
    if (auto* move = player->GetComponent<PlayerMove>()) {
        Config::PadMode = 1;  // the keyboard's mode
        s.place({-20, 0.3f, -170}, 0);
        s.car->thisRigidbody->setVelocity({0, 0, 15});
        s.eye = {-9, 7, -7};
        s.run(1.6f, [&] {
            move->Forward(1);
            move->Turn(move->HeldSteerShare());
        });
        s.save("held-turn-full-throttle.png");
    }

    // Through the ford.
    s.place({-pg::kStraightX, 0.3f, pg::kFordZ - 25}, 0);
    s.eye = {6, 2, 3};
    s.run(4.2f, [&] { s.car->InputMotor(s.car->Speed < 10 ? 1.f : 0.f); });
    s.save("ford-spray.png");

    // Into the tunnel under the pond.
    s.place({pg::kPondMaxX + 12, 0.3f, pg::kTunnelZ}, 270);
    s.eye = {0, 2.6f, -8};
    s.run(3, [&] { s.car->InputMotor(s.car->Speed < 8 ? 1.f : 0.f); });
    s.save("tunnel.png");

    // Over the ramp.
    s.place({pg::kRampX, 0.3f, pg::kRampStartZ - 40}, 0);
    s.eye = {9, 2, 0};
    s.run(3.9f, [&] { s.car->InputMotor(s.car->Speed < 16 ? 1.f : 0.f); });
    s.save("ramp-jump.png");

    // The game's own follow camera behind the car on the loop.
    s.place(pg::kStart, 0);
    if (auto* follow = camObj->GetComponent<CameraMove>()) {
        follow->setEnabled(true);
        for (int i = 0; i < 50 * 4; ++i) {
            s.car->InputMotor(s.car->Speed < 15 ? 1.f : 0.f);
            rt.step(0.02f);
        }
        platform.renderer().requestCapture();
        rt.step(0.02f);
        if (platform.renderer().hasCapture())
            eng::Platform::savePng(platform.renderer().takeCapture(), (dir / "follow-camera.png").string());
        follow->setEnabled(false);
    }

    // The whole ground from above the south-west corner.
    s.place({pg::kStraightX, 0.3f, -20}, 0);
    s.eye = {-190, 140, -170};
    s.look = {-60, 0, 20};
    s.save("overview.png");
    return 0;
}
