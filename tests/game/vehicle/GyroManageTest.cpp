// Lights and siren: the switch with and without driving controls, the light
// bar's pulse, and sirens with any number of recordings.
#include <cmath>
#include <algorithm>
#include <memory>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Assets.h"
#include "engine/ui/retained/Image.h"
#include "game/ui/ManageGUI.h"
#include "game/vehicle/GyroManage.h"
#include "tests/game/vehicle/PoliceCarFixture.h"

namespace vehicle_test {
namespace {

using GyroManageTest = PoliceCarFixture;

std::shared_ptr<eng::Texture> picture() { return eng::Texture::fromImage(eng::Image(4, 4, 3)); }

struct Lights {
    GyroManage* gyro;
    bool barsOn() const { return gyro->gyro1->isActive && gyro->gyro1->enabled() && gyro->gyro1->red->enabled(); }
    bool sirenOn() const { return gyro->audioSiren->GetComponent<eng::AudioSource>()->isPlaying(); }
};

TEST_F(GyroManageTest, TogglesLightsAndSirenWithoutDrivingControls) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    Lights l{car->GetComponent<GyroManage>()};
    ASSERT_TRUE(l.gyro->gyro1 && l.gyro->gyro2 && l.gyro->audioSiren);
    EXPECT_FALSE(l.gyro->myGui);
    EXPECT_FALSE(l.barsOn());  // the asset starts with them off
    EXPECT_TRUE(l.gyro->SetGyro());
    EXPECT_TRUE(l.barsOn());
    EXPECT_TRUE(l.gyro->gyro2->isActive);
    EXPECT_TRUE(l.sirenOn());
    EXPECT_FALSE(l.gyro->SetGyro());
    EXPECT_FALSE(l.barsOn());
    EXPECT_FALSE(l.gyro->gyro1->red->enabled());
    EXPECT_FALSE(l.sirenOn());
    l.gyro->SetForceGyro(true);
    l.gyro->SetForceGyro(true);  // repeating restarts the siren
    EXPECT_TRUE(l.sirenOn());
    EXPECT_TRUE(l.gyro->isActive);
}

TEST_F(GyroManageTest, ForcedSwitchSetsTheLightsButtonPictureWhenControlsExist) {
    flatGround();
    auto off = picture(), on = picture();
    eng::Assets::registerResource<eng::Texture>("img/break0", [off] { return off; });
    eng::Assets::registerResource<eng::Texture>("img/break1", [on] { return on; });
    eng::GameObject* controls = eng::GameObject::Create("GuiControl");
    auto* gui = controls->AddComponent<ManageGUI>();
    auto* button = eng::GameObject::Create("BreakButton", controls)->AddComponent<eng::ui::Image>();
    gui->guiBreak = button;
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    GyroManage* gyro = car->GetComponent<GyroManage>();
    ASSERT_EQ(gyro->myGui.get(), gui);
    struct Case { bool on; std::shared_ptr<eng::Texture> shown; };
    for (const Case& c : {Case{true, on}, Case{false, off}, Case{true, on}}) {
        gyro->SetForceGyro(c.on);
        ASSERT_TRUE(button->sprite);
        EXPECT_EQ(button->sprite->texture, c.shown) << c.on;
    }
    // The toggle leaves the picture to its caller.
    gyro->SetGyro();
    EXPECT_EQ(button->sprite->texture, on);
}

TEST_F(GyroManageTest, LightBarPulsesRedAgainstBlueAndKeepsItsPhaseWhileOff) {
    eng::GameObject* bar = eng::GameObject::Create("Bar");
    auto* g = bar->AddComponent<Gyrophare>();
    auto flare = [&](const char* n) { return eng::GameObject::Create(n, bar)->AddComponent<eng::LensFlare>(); };
    g->red = flare("r");
    g->blue = flare("b");
    g->white = flare("w");
    g->red2 = flare("r2");  // the others stay absent
    steps(1);
    g->time = 0;
    g->ApplyBrightness();
    EXPECT_FLOAT_EQ(g->red->brightness, 3);
    EXPECT_FLOAT_EQ(g->red2->brightness, 3);
    EXPECT_NEAR(g->blue->brightness, 3, 1e-5f);
    EXPECT_FLOAT_EQ(g->white->brightness, 6);
    g->SetActive(true);
    steps(5);
    const float phase = g->time;
    EXPECT_NEAR(phase, 5 * 0.02f * 15, 1e-4f);
    EXPECT_NEAR(g->red->brightness + g->blue->brightness, 6, 1e-4f);  // they alternate
    g->SetActive(false);
    steps(10);
    EXPECT_FALSE(g->red->enabled());
    EXPECT_FLOAT_EQ(g->time, phase);
    g->SetActive(true);
    steps(1);
    EXPECT_NEAR(g->time, phase + 0.3f, 1e-4f);
}

TEST_F(GyroManageTest, SirensWithAnyNumberOfRecordings) {
    struct Case { int clips; bool plays; };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        eng::GameObject* o = eng::GameObject::Create("Siren");
        auto* src = o->AddComponent<eng::AudioSource>();
        src->playOnAwake = false;
        auto* siren = o->AddComponent<Siren>();
        for (int i = 0; i < c.clips; ++i)
            siren->a.push_back(eng::AudioClip::fromFloat("tone", 1, 22050, std::vector<float>(2205, 0.1f)));
        steps(1);
        EXPECT_FLOAT_EQ(src->volume, 0.47f);
        EXPECT_FLOAT_EQ(src->spatialBlend, 0);
        siren->Play();
        EXPECT_EQ(src->isPlaying(), c.plays) << c.clips;
        // Each start picks one of the recordings; over many starts every one comes up.
        std::set<const eng::AudioClip*> picked;
        for (int i = 0; i < 60; ++i) {
            siren->Play();
            picked.insert(src->clip.get());
        }
        EXPECT_EQ(int(picked.size()), std::max(c.clips, 1)) << c.clips;  // none: the source keeps no clip
        siren->Stop();
        EXPECT_FALSE(src->isPlaying());
    }
    // A switch with only its main bar: toggling works, silently.
    eng::GameObject* o = eng::GameObject::Create("Bare");
    auto* gyro = o->AddComponent<GyroManage>();
    gyro->gyro1 = eng::GameObject::Create("Bar", o)->AddComponent<Gyrophare>();
    steps(1);
    EXPECT_TRUE(gyro->SetGyro());
    EXPECT_TRUE(gyro->gyro1->isActive);
    gyro->SetForceGyro(false);
    EXPECT_FALSE(gyro->gyro1->isActive);
}

}  // namespace
}  // namespace vehicle_test
