// Control intent to car input: throttle, steering, lights button and reset,
// per game state and pad mode, on a real car adapter and vehicle controller.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "game/core/Config.h"
#include "game/ui/ControlSettings.h"
#include "game/ui/GuiButton.h"
#include "game/ui/ManageGUI.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/Gyrophare.h"
#include "game/vehicle/PlayerMove.h"
#include "packages/vehicle/CarController.h"

using eng::GameObject;

namespace {

std::shared_ptr<eng::Texture> picture(std::uint8_t grey) {
    eng::Image img(4, 4, 3);
    std::fill(img.pixels.begin(), img.pixels.end(), grey);
    return eng::Texture::fromImage(std::move(img));
}

// A player car with the lights switch, and the lights button of the controls.
class PlayerMoveFixture : public ::testing::Test {
protected:
    PlayerMoveFixture() {
        Config::ResetToInitialValues();
        eng::Assets::registerResource<eng::Texture>("img/break0", [this] { return off; });
        eng::Assets::registerResource<eng::Texture>("img/break1", [this] { return on; });
        {
            eng::Runtime::Batch batch;
            GameObject* canvas = GameObject::Create("GuiControl");
            canvas->AddComponent<eng::ui::Canvas>();
            GameObject* button = GameObject::Create("BreakButton", canvas);
            button->AddComponent<eng::ui::RectTransform>();
            lightsImage = button->AddComponent<eng::ui::Image>();
            button->AddComponent<GuiButton>();
            gui = canvas->AddComponent<ManageGUI>();

            player = GameObject::Create("Player");
            player->AddComponent<eng::Rigidbody>();
            controller = player->AddComponent<vehicle::CarController>();
            car = player->AddComponent<CarPhysics>();
            GameObject* bar = GameObject::Create("LightBar", player);
            lights = player->AddComponent<GyroManage>();
            lights->gyro1 = bar->AddComponent<Gyrophare>();
            move = player->AddComponent<PlayerMove>();
        }
        rt.step(0.02f);
        move->StartMe();
    }
    ~PlayerMoveFixture() override {
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
    }
    const eng::Texture* lightsPicture() const {
        return lightsImage->sprite ? lightsImage->sprite->texture.get() : nullptr;
    }
    float drag() const { return player->GetComponent<eng::Rigidbody>()->drag(); }

    eng::Runtime rt;
    eng::PhysicsWorld physics;
    std::shared_ptr<eng::Texture> off = picture(10), on = picture(200);
    GameObject* player = nullptr;
    vehicle::CarController* controller = nullptr;
    CarPhysics* car = nullptr;
    GyroManage* lights = nullptr;
    PlayerMove* move = nullptr;
    ManageGUI* gui = nullptr;
    eng::ui::Image* lightsImage = nullptr;
};

TEST_F(PlayerMoveFixture, StartHoldsTheCarWithTheHandbrake) {
    EXPECT_TRUE(move->isBreaking);
    EXPECT_EQ(controller->handbrakeInput, 1.f);
    EXPECT_EQ(lightsPicture(), on.get());
}

TEST_F(PlayerMoveFixture, ThrottleWhileDrivingIsDigital) {
    const struct { float force; float throttle, brake, drag; } cases[] = {
        {1, 1, 0, 0.05f},
        {0.01f, 1, 0, 0.05f},     // any real input is full throttle
        {-0.3f, -1, 1, 0.05f},    // reverse brakes, then backs up
        {0, 0, 0, 0.2f},          // released: coast
        {1e-7f, 0, 0, 0.2f},      // noise around zero is a release
    };
    for (const auto& c : cases) {
        Config::Step = Config::stepInGame;
        move->Forward(c.force);
        EXPECT_EQ(controller->throttleInput, c.throttle) << c.force;
        EXPECT_EQ(controller->brakeInput, c.brake) << c.force;
        EXPECT_FLOAT_EQ(drag(), c.drag) << c.force;
        EXPECT_EQ(Config::Step, Config::stepInGame) << c.force;
    }
}

TEST_F(PlayerMoveFixture, FirstThrottleInTheWaitingStateOnlyReleasesTheBrake) {
    const struct { const char* what; int step; float force; int stepAfter; float handbrake; } cases[] = {
        {"waiting, throttle", Config::stepInGameButNotReady, 1, Config::stepInGame, 0},
        {"waiting, reverse", Config::stepInGameButNotReady, -1, Config::stepInGame, 0},
        {"waiting, nothing", Config::stepInGameButNotReady, 0, Config::stepInGameButNotReady, 1},
        {"waiting, noise: the same release test as driving", Config::stepInGameButNotReady, 1e-7f,
         Config::stepInGameButNotReady, 1},
        {"paused", Config::stepPause, 1, Config::stepPause, 1},
        {"lost", Config::stepFinFailed, 1, Config::stepFinFailed, 1},
        {"intro camera", Config::stepIntroCam, 1, Config::stepIntroCam, 1},
        {"loading a mission", Config::stepLoadingMission, 1, Config::stepLoadingMission, 1},
    };
    for (const auto& c : cases) {
        move->Reset(false);
        Config::Step = c.step;
        move->Forward(c.force);
        EXPECT_EQ(Config::Step, c.stepAfter) << c.what;
        EXPECT_EQ(controller->handbrakeInput, c.handbrake) << c.what;
        EXPECT_EQ(controller->throttleInput, 0.f) << c.what << ": the motor waits for the next call";
    }
}

TEST_F(PlayerMoveFixture, HeldThrottleStartsPullingOnTheSecondFrame) {
    move->Reset(false);
    Config::Step = Config::stepInGameButNotReady;
    move->Forward(1);
    EXPECT_FALSE(move->isBreaking);
    EXPECT_EQ(lightsPicture(), off.get());
    EXPECT_EQ(controller->throttleInput, 0.f);
    move->Forward(1);
    EXPECT_EQ(controller->throttleInput, 1.f);
}

TEST_F(PlayerMoveFixture, SteeringFollowsThePadModeAndOnlyWhileDriving) {
    move->TURN_CURVE_WHEEL = ResponseCurve{{0, 0}, {0.5f, 0.2f}, {1, 1}};
    move->TURN_CURVE_TILT = ResponseCurve{{0, 0}, {0.5f, 0.4f}, {1, 0.9f}};
    const struct { const char* what; int step; int padMode; float force; float steer; } cases[] = {
        {"buttons, full right", Config::stepInGame, 1, 1, 0.7f},
        {"buttons, half left", Config::stepInGame, 1, -0.5f, -0.35f},
        {"wheel, half right", Config::stepInGame, 2, 0.5f, 0.2f},
        {"wheel, half left mirrors", Config::stepInGame, 2, -0.5f, -0.2f},
        {"tilt, full right", Config::stepInGame, 0, 1, 0.9f},
        {"tilt, full left mirrors", Config::stepInGame, 0, -1, -0.9f},
        {"unknown pad mode steers like tilt", Config::stepInGame, 7, 0.5f, 0.4f},
        {"waiting: a tilted phone does not turn the car", Config::stepInGameButNotReady, 0, 1, 0},
        {"paused", Config::stepPause, 1, 1, 0},
    };
    for (const auto& c : cases) {
        controller->steerInput = 0;
        Config::Step = c.step;
        Config::PadMode = c.padMode;
        move->Turn(c.force);
        EXPECT_NEAR(controller->steerInput, c.steer, 1e-6f) << c.what;
    }
}

TEST_F(PlayerMoveFixture, CurvesAreCopiedFromTheCameraSettings) {
    GameObject* camera = GameObject::Create("Main Camera");
    auto* settings = camera->AddComponent<ControlSettings>();
    settings->TURN_CURVE_WHEEL = ResponseCurve{{0, 0}, {1, 0.5f}};
    move->StartMe();
    Config::Step = Config::stepInGame;
    Config::PadMode = 2;
    move->Turn(-1);
    EXPECT_FLOAT_EQ(controller->steerInput, -0.5f);
}

TEST_F(PlayerMoveFixture, LightsButtonTogglesOnlyWhileDrivingOrWaiting) {
    const struct { int step; bool toggles; } cases[] = {
        {Config::stepInGame, true}, {Config::stepInGameButNotReady, true}, {Config::stepPause, false},
        {Config::stepFinFailed, false}, {Config::stepIntroCam, false}, {Config::stepRotation, false},
    };
    for (const auto& c : cases) {
        lights->SetForceGyro(false);
        Config::Step = c.step;
        move->Breaks();
        EXPECT_EQ(lights->isActive, c.toggles) << c.step;
        if (c.toggles) {
            EXPECT_EQ(lightsPicture(), on.get()) << c.step;
            move->Breaks();
            EXPECT_FALSE(lights->isActive) << c.step;
            EXPECT_EQ(lightsPicture(), off.get()) << c.step;
        }
    }
}

TEST_F(PlayerMoveFixture, ResetStopsTheCarAndSwitchesTheLightsOff) {
    Config::Step = Config::stepInGame;
    move->Forward(1);
    lights->SetForceGyro(true);
    move->Reset(false);
    EXPECT_EQ(controller->throttleInput, 0.f);
    EXPECT_EQ(controller->steerInput, 0.f);
    EXPECT_EQ(controller->handbrakeInput, 1.f);
    EXPECT_FALSE(lights->isActive);
    EXPECT_EQ(lightsPicture(), off.get());

    // After a win the wheels are left turned by 5 % of full lock, either way.
    for (int i = 0; i < 20; ++i) {
        move->Reset(true);
        EXPECT_FLOAT_EQ(std::abs(controller->steerInput), 0.05f);
    }
}

TEST_F(PlayerMoveFixture, CarWithoutLightsStillResetsAndIgnoresTheButton) {
    eng::Destroy(lights);
    rt.step(0.02f);
    move->StartMe();
    Config::Step = Config::stepInGame;
    move->Breaks();
    move->Reset(false);
    EXPECT_EQ(controller->handbrakeInput, 1.f);
}

}  // namespace
