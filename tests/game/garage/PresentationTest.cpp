// The small presentation behaviours of the garage's panels: the attention
// pulse, the rate button rule, the turning display models and the presets.
#include <gtest/gtest.h>

#include "../../engine/prefs/TempDir.h"
#include "engine/io/PrefStore.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "game/core/ProfileKeys.h"
#include "game/garage/BuyMenu.h"
#include "game/garage/BuyWarning.h"
#include "game/garage/CarColorChange.h"
#include "game/garage/MenuRotators.h"

namespace {

// Each test gets its own fixture and so its own Runtime; objects made in one test are not there in
// the next.
class Presentation : public ::testing::Test {
protected:
    // Adding 0.5 rounds to the nearest whole frame instead of cutting: 2.9 s becomes 174 frames
    // and 0.2 s becomes 12, so the two together end at frame 186, or 3.1 s.
    void run(float seconds) { rt.runFrames(int(seconds * 60 + 0.5f), 1.f / 60); }
    float yaw(eng::GameObject* g) { return g->transform().localEulerAngles().y; }
    eng::Runtime rt;
};

TEST_F(Presentation, TheAttentionPulseComesAfterThreeSecondsThenEveryHz) {
    eng::GameObject* button = eng::GameObject::Create("Unlock");
    auto* pulse = button->AddComponent<BuyWarning>();
    // Despite its name, Hz acts here as the seconds between two starts: with 2, the swells begin
    // at 3 s and 5 s. At two a second, one would still be running at the 3.6 s check below.
    pulse->Hz = 2;
    run(2.9f);
    EXPECT_FALSE(pulse->playing());
    run(0.2f);
    EXPECT_TRUE(pulse->playing());
    EXPECT_EQ(pulse->animSpeed, 1.5f);
    EXPECT_GT(button->transform().localScale().x, 1.f);
    // One swell lasts 0.6 s at speed 1, so 0.4 s at 1.5: it settles back exactly.
    run(0.5f);
    EXPECT_FALSE(pulse->playing());
    EXPECT_EQ(button->transform().localScale(), eng::Vec3(1));
    run(1.5f);  // 5 s: the next one
    EXPECT_TRUE(pulse->playing());
    // Hidden mid-swell it goes back to its size.
    button->SetActive(false);
    EXPECT_EQ(button->transform().localScale(), eng::Vec3(1));
}

TEST_F(Presentation, TheRateButtonWorksOnlyUntilRated) {
    TempDir dir;
    eng::Prefs::open(dir.path / "profile.db");
    for (int rated : {0, 1}) {
        profile::Set(profile::alreadyRate, rated);
        eng::GameObject* panel = eng::GameObject::Create("Panel");
        auto* button = eng::GameObject::Create("Rate", panel)->AddComponent<eng::ui::Button>();
        // The panel is off while BuyMenu is added and given its button, so switching it on happens
        // with RatePanel already set and the rated mark already stored.
        panel->SetActive(false);
        panel->AddComponent<BuyMenu>()->RatePanel = button;
        panel->SetActive(true);
        EXPECT_EQ(button->interactable, rated == 0) << rated;
    }
    // The store is closed while dir is still in scope, because the database file lies inside that
    // folder.
    eng::Prefs::close();
}

TEST_F(Presentation, DisplayModelsTurnAtTheirRates) {
    eng::GameObject* table = eng::GameObject::Create("Table");
    auto* turn = table->AddComponent<RotateYMenu>();
    eng::GameObject* car2 = eng::GameObject::Create("Car2");
    turn->Car2 = car2;
    run(1.f);
    // At 30° a second one frame turns 0.5°, so the tolerance of 0.6 forgives a single frame more
    // or less.
    EXPECT_NEAR(yaw(table), 30.f, 0.6f);
    turn->SetCarActive(7);  // not one of the three: nothing changes
    run(1.f);
    EXPECT_NEAR(yaw(table), 60.f, 0.6f);
    // The index counts from 0, so 1 picks Car2. The table then stops at its 60° while Car2 starts
    // from 0: one model turns at a time.
    turn->SetCarActive(1);
    run(1.f);
    EXPECT_NEAR(yaw(table), 60.f, 0.6f);
    EXPECT_NEAR(yaw(car2), 30.f, 0.6f);

    eng::GameObject* idle = eng::GameObject::Create("Spinner");
    idle->AddComponent<RotateObjectAround>();
    run(2.f);
    // A yaw of -30 may be read back as 330; deltaAngle gives the signed short way round, so both
    // forms pass.
    EXPECT_NEAR(eng::deltaAngle(0, yaw(idle)), -30.f, 0.6f);  // 15° a second without a finger
}

TEST_F(Presentation, RotorsWrapAndKeepTheirOtherAngles) {
    eng::GameObject* heli = eng::GameObject::Create("Heli");
    eng::GameObject* main = eng::GameObject::Create("Main", heli);
    main->transform().setLocalEulerAngles({10, 30, 0});
    eng::GameObject* tail = eng::GameObject::Create("Tail", heli);
    auto* rotor = heli->AddComponent<RotateHeliMenu>();
    rotor->transform1 = main;
    rotor->transform2 = tail;
    run(3.f);  // from 30: 30 + 600 degrees; the tail 900 degrees
    // The count starts from the rotor's own 30°: 630 less one turn is 270, and the tail's 900 less
    // two turns is 180. A frame moves them about 3.3° and 5°, so a tolerance of 2 also catches a
    // lost frame.
    EXPECT_NEAR(rotor->rotateDegree1, 270.f, 2.f);
    EXPECT_NEAR(rotor->rotateDegree2, 180.f, 2.f);
    EXPECT_NEAR(main->transform().localEulerAngles().x, 10.f, 0.1f);
    EXPECT_NEAR(eng::deltaAngle(rotor->rotateDegree1, main->transform().localEulerAngles().y), 0.f, 0.1f);
    // The tail turns about z, against the sign of its counter.
    EXPECT_NEAR(eng::deltaAngle(-rotor->rotateDegree2, tail->transform().localEulerAngles().z), 0.f, 0.1f);
}

TEST_F(Presentation, ColourPresetsDressTheBodyAndTheTyres) {
    auto quad = eng::MeshBuilder::quad();
    auto renderer = [&](const char* name) {
        // Every renderer gets a material of its own; with a shared one, dressing a single part
        // would change them all and the checks would prove nothing.
        return eng::GameObject::Create(name)->AddComponent<eng::MeshRenderer>(quad, eng::Material::create());
    };
    auto* presets = eng::GameObject::Create("Presets")->AddComponent<CarColorChange>();
    presets->Car = renderer("Body");
    presets->TireFL = renderer("FL");
    presets->TireFR = renderer("FR");
    presets->TireRL = renderer("RL");
    presets->TireRR = renderer("RR");
    presets->StandardRed = eng::Texture::fromImage(eng::Image(2, 2, 3));
    presets->TireBlack = eng::Texture::fromImage(eng::Image(2, 2, 3));
    presets->Red();
    EXPECT_EQ(presets->Car->material()->mainTexture, presets->StandardRed);
    presets->Tire_Black();
    for (auto* t : {&presets->TireFL, &presets->TireFR, &presets->TireRL, &presets->TireRR})
        EXPECT_EQ((*t)->material()->mainTexture, presets->TireBlack);
    presets->Main();
    EXPECT_EQ(presets->Car->material()->mainTexture, presets->StandardRed);
}

}  // namespace
