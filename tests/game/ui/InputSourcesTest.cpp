// The touch, keyboard and tilt sources driving a real player car: synthesised
// touches, keys and accelerometer readings go through the input path, the
// widgets and the driving operations down to the vehicle controller.
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/ui/CameraMove.h"
#include "game/ui/GuiButton.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/GuiPad.h"
#include "game/ui/GuiPadHorizontale.h"
#include "game/ui/GuiPadVertical.h"
#include "game/ui/GuiSteerWheel.h"
#include "game/ui/InputClavier.h"
#include "game/ui/InputGyro.h"
#include "game/ui/InputTactil.h"
#include "game/ui/MapGui.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/PlayerMove.h"
#include "packages/vehicle/CarController.h"

using eng::GameObject;
using eng::Vec2;

namespace {

// Feeds the chosen source every frame, as the player root does.
class SourceDriver : public eng::Behaviour {
public:
    InputTactil* touch = nullptr;
    InputClavier* keys = nullptr;
    PlayerMove* move = nullptr;
    void Update() override {
        if (touch) touch->UpdateMe(*move);
        if (keys) keys->UpdateMe(*move);
    }
};

class InputSources : public ControlsFixture {
protected:
    InputSources() {
        eng::Runtime::Batch batch;
        // Throttle at the lower left, steering at the lower right, the camera pad in the middle.
        widgetObject("LeftPad", {20, 20}, {100, 200})->AddComponent<GuiPadVertical>();
        widgetObject("RightPad", {550, 20}, {230, 115})->AddComponent<GuiPadHorizontale>();
        widgetObject("SteerPad", {540, 0}, {240, 240})->AddComponent<GuiSteerWheel>();
        widgetObject("CenterPad", {400, 300}, {300, 200}, true)->AddComponent<GuiPad>();
        widgetObject("BreakButton", {200, 20}, {100, 100})->AddComponent<GuiButton>();
        GameObject* mapButton = GameObject::Create("MapButton", panel);
        mapButton->AddComponent<GuiButtonRect>()->myRect = {686, 366, 114, 114};
        map = mapButton->AddComponent<MapGui>();
        GameObject::Create("Main Camera")->AddComponent<CameraMove>();

        player = GameObject::Create("Player");
        player->AddComponent<eng::Rigidbody>();
        controller = player->AddComponent<vehicle::CarController>();
        player->AddComponent<CarPhysics>();
        move = player->AddComponent<PlayerMove>();
        touch = player->AddComponent<InputTactil>();
        player->AddComponent<InputGyro>();
        keys = player->AddComponent<InputClavier>();
        driver = player->AddComponent<SourceDriver>();
        driver->move = move;
    }
    void start(bool touchSource) {
        frame();
        for (const char* name : {"LeftPad", "RightPad", "SteerPad", "CenterPad", "BreakButton"}) startWidget(name);
        GameObject::Find("MapButton")->GetComponent<GuiButtonRect>()->StartMe();
        move->StartMe();
        if (touchSource) {
            touch->StartMe();
            driver->touch = touch;
        } else {
            keys->StartMe();
            driver->keys = keys;
        }
        Config::Step = Config::stepInGame;
    }
    static void startWidget(const char* name) {
        GameObject* g = GameObject::Find(name);
        if (auto* w = g->GetComponent<GuiPadVertical>()) w->StartMe();
        if (auto* w = g->GetComponent<GuiPadHorizontale>()) w->StartMe();
        if (auto* w = g->GetComponent<GuiSteerWheel>()) w->StartMe();
        if (auto* w = g->GetComponent<GuiPad>()) w->StartMe();
        if (auto* w = g->GetComponent<GuiButton>()) w->StartMe();
    }
    CameraMove* camera() const { return GameObject::Find("Main Camera")->GetComponent<CameraMove>(); }

    eng::PhysicsWorld physics;
    GameObject* player = nullptr;
    MapGui* map = nullptr;
    vehicle::CarController* controller = nullptr;
    PlayerMove* move = nullptr;
    InputTactil* touch = nullptr;
    InputClavier* keys = nullptr;
    SourceDriver* driver = nullptr;
};

TEST_F(InputSources, ThrottlePadDrivesWhileTouchedAndReleasesOnce) {
    start(true);
    const struct { const char* what; float y; float throttle; } cases[] = {
        {"upper part", 200, 1},
        {"lower part: backward", 40, -1},
    };
    for (const auto& c : cases) {
        const int id = inject.beginTouch({70, c.y});
        frame(3);
        EXPECT_EQ(controller->throttleInput, c.throttle) << c.what;
        inject.endTouch(id, {70, c.y});
        frame();
        EXPECT_EQ(controller->throttleInput, 0.f) << c.what;
        // Nothing more is sent once the pad is idle.
        controller->throttleInput = 0.5f;
        frame(3);
        EXPECT_EQ(controller->throttleInput, 0.5f) << c.what;
    }
}

TEST_F(InputSources, SteeringPerPadMode) {
    Config::PadMode = 1;
    start(true);
    const int id = inject.beginTouch({760, 60});
    frame(30);
    EXPECT_FLOAT_EQ(controller->steerInput, 0.7f);  // full right on the buttons
    inject.endTouch(id, {760, 60});
    frame();
    // Released, the decaying pad keeps steering for about 1/8 s (8 per second).
    frame(5);
    EXPECT_GT(controller->steerInput, 0.f);
    frame(2);
    EXPECT_EQ(controller->steerInput, 0.f);
}

TEST_F(InputSources, WheelReleaseSendsStraightOnce) {
    Config::PadMode = 2;
    start(true);
    const Vec2 centre{660, 120};
    const int id = inject.beginTouch(centre + Vec2(0, 100));
    frame();
    inject.moveTouch(id, centre + Vec2(100, 0));  // a quarter turn clockwise
    frame(2);
    EXPECT_GT(controller->steerInput, 0.f);
    inject.endTouch(id, centre + Vec2(100, 0));
    frame();
    EXPECT_EQ(controller->steerInput, 0.f);
    controller->steerInput = 0.3f;
    frame(3);
    EXPECT_EQ(controller->steerInput, 0.3f) << "the drawn wheel spins back on its own";
}

TEST_F(InputSources, TiltSteersInTiltMode) {
    Config::PadMode = 0;
    start(true);
    const struct { float ax; float pitch; } cases[] = {{0.5f, 1}, {-0.5f, -1}, {0.1f, 9.f / 35.f}, {0, 0}};
    for (const auto& c : cases) {
        inject.setAcceleration({c.ax, 0, -0.87f});
        frame();
        EXPECT_NEAR(player->GetComponent<InputGyro>()->pitch, c.pitch, 1e-4f) << c.ax;
        EXPECT_NEAR(controller->steerInput, c.pitch, 1e-4f) << "linear tilt curve by default";
    }
}

TEST_F(InputSources, OpenMapClosesOnTheNextTapWhichOtherControlsStillTake) {
    start(true);
    const int tapMap = inject.beginTouch({750, 420});
    frame();
    inject.endTouch(tapMap, {750, 420});
    frame();
    EXPECT_TRUE(map->wholeMapShown);
    const int onThrottle = inject.beginTouch({70, 200});
    frame();
    EXPECT_FALSE(map->wholeMapShown);
    frame();
    EXPECT_EQ(controller->throttleInput, 1.f);
    inject.endTouch(onThrottle, {70, 200});
    frame();
}

TEST_F(InputSources, CameraPadDragTurnsTheViewAndReleaseLetsItReturn) {
    start(true);
    frame();
    CameraMove* cam = camera();
    cam->rotateView = eng::Vec3(0);
    const int id = inject.beginTouch({400, 300});
    frame();
    EXPECT_FALSE(cam->isRetourAngleNormal);
    inject.moveTouch(id, {450, 350});  // right and up: yaw +10°, pitch −10°
    frame();
    EXPECT_NEAR(cam->rotateView.y, 10.f, 1e-3f);
    EXPECT_NEAR(cam->rotateView.x, -10.f, 1e-3f);
    inject.moveTouch(id, {450, 450});  // further up: held at the road limit
    frame();
    EXPECT_FLOAT_EQ(cam->rotateView.x, -22.f);
    inject.endTouch(id, {450, 450});
    frame();
    EXPECT_TRUE(cam->isRetourAngleNormal);
}

TEST_F(InputSources, KeyboardDrivesThroughTheSavedPadModesCurve) {
    Config::PadMode = 1;
    start(false);
    inject.pressKey(eng::Key::UpArrow);
    inject.pressKey(eng::Key::RightArrow);
    frame(30);
    EXPECT_EQ(controller->throttleInput, 1.f);
    EXPECT_FLOAT_EQ(controller->steerInput, 0.7f);  // keys steer like the buttons in pad mode 1
    inject.releaseKey(eng::Key::UpArrow);
    inject.releaseKey(eng::Key::RightArrow);
    frame(30);
    EXPECT_EQ(controller->throttleInput, 0.f);
}

TEST_F(InputSources, MouseDragOnTheCameraPadTurnsTheView) {
    start(false);
    frame();
    CameraMove* cam = camera();
    cam->rotateView = eng::Vec3(0);
    inject.pressMouseButton(0, {400, 300});
    frame();
    inject.moveMouse({420, 300});
    frame();
    EXPECT_NEAR(cam->rotateView.y, 4.f, 0.1f);  // 20 px × 0.2°, as whole window pixels carry it
    inject.releaseMouseButton(0, {420, 300});
    frame();
    EXPECT_TRUE(cam->isRetourAngleNormal);
    // A drag that starts outside the pad turns nothing.
    inject.pressMouseButton(0, {60, 60});
    frame();
    inject.moveMouse({90, 60});
    frame();
    EXPECT_FALSE(keys->leftClick);
    EXPECT_TRUE(cam->isRetourAngleNormal);
    inject.releaseMouseButton(0, {90, 60});
    frame();
}

}  // namespace
