// The tyre and smoke-colour panels through the real scene: free choices,
// previews of priced ones, buying them with coins, and what the city reads.
#include "engine/render/ParticleSystem.h"
#include "game/garage/SmokeMenu.h"
#include "game/garage/TireMenu.h"
#include "tests/content/garage/GarageSceneFixture.h"

namespace garage_test {
namespace {

std::string fittedTyre(CarInfo& car) {
    eng::Transform& mount = car.wheels[0]->transform();
    return mount.childCount() == 0 ? "" : mount.GetChild(mount.childCount() - 1)->gameObject()->name;
}

class GarageShop : public GarageScene {
protected:
    void open(const char* tab) {
        visit();
        tap(tab, 1.2f);  // the glide to the view
    }
    eng::ui::Text* price(const char* entry) {
        eng::GameObject* e = eng::GameObject::Find(entry);
        if (!e) return nullptr;
        eng::Transform* tag = e->transform().Find("Price");
        return tag && tag->gameObject()->activeSelf() ? tag->Find("Amount")->gameObject()->GetComponent<eng::ui::Text>() : nullptr;
    }
};

TEST_F(GarageShop, TyreChoicesFreeBoughtAndTooDear) {
    struct Case {
        const char* entry;  // tyre ID in the name
        int coins;
        bool alreadyOwned;  // the profile's mark
        int owned;          // value of the mark when owned
        bool fittedAtOnce;
        bool boughtWithUnlock;
        int coinsAfter;
        const char* toastAfter;
    };
    const Case cases[] = {
        {"Tire1", 0, false, 0, true, false, 0, ""},                // free: fitted and saved on the first tap
        {"Tire2", 1000, false, 0, false, true, 600, "轮胎解锁 !"},  // 400 coins
        {"Tire2", 400, false, 0, false, true, 0, "轮胎解锁 !"},
        {"Tire2", 399, false, 0, false, false, 399, "您没有足够的金币"},
        {"Tire4", 0, true, 2, true, false, 0, ""},                 // any non-zero mark is owned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " with " + std::to_string(c.coins));
        freshProfile(std::string(c.entry) + "-" + std::to_string(c.coins) + ".db");
        profile::Set(profile::coins, c.coins);
        const int id = c.entry[4] - '0';
        if (c.alreadyOwned) profile::Set(profile::tireUnlocked(id), c.owned);
        profile::Flush();
        open("BtViewTire");
        ASSERT_EQ(garage().StepView, 1);
        EXPECT_EQ(price(c.entry) != nullptr, !c.fittedAtOnce);
        tap(c.entry);
        run(1);
        EXPECT_EQ(fittedTyre(*shown()), "Tire" + std::to_string(id) + "(Clone)");
        EXPECT_EQ(Config::TIRE, c.fittedAtOnce ? id : 0);
        EXPECT_EQ(visible("BtUnlockItem"), !c.fittedAtOnce);
        if (!c.fittedAtOnce) tap("BtUnlockItem");
        const bool selected = c.fittedAtOnce || c.boughtWithUnlock;
        EXPECT_EQ(Config::TIRE, selected ? id : 0);
        EXPECT_EQ(savedInt("tire"), selected ? id : 0);
        EXPECT_EQ(Config::COINS, c.coinsAfter);
        EXPECT_EQ(savedInt("coins"), c.coinsAfter);
        EXPECT_EQ(savedInt("iap-tire" + std::to_string(id)), c.boughtWithUnlock ? 1 : (c.alreadyOwned ? c.owned : 0));
        EXPECT_EQ(toast(), c.toastAfter);
        EXPECT_EQ(price(c.entry) != nullptr, !selected);
        // Back in the car view the car wears the selected tyre, whatever was previewed.
        tap("BtViewCar", 1.2f);
        run(1);
        EXPECT_EQ(fittedTyre(*shown()), "Tire" + std::to_string(selected ? id : 0) + "(Clone)");
    }
}

TEST_F(GarageShop, SmokeColoursFollowTheSameRules) {
    profile::Set(profile::coins, 250);
    profile::Flush();
    open("BtViewSmoke");
    ASSERT_EQ(garage().StepView, 2);
    // The emitters blow in the smoke view.
    EXPECT_TRUE(garage().SmokeParticles[0]->emitting);
    tap("Smoke1");  // black, free
    EXPECT_NEAR(Config::COLORSMOKE.r, 0.12f, 1e-4f);
    EXPECT_NEAR(eng::PrefStore::open(profilePath)->getFloat("smokecolor-r", 1.f), 0.12f, 1e-4f);
    EXPECT_NEAR(garage().SmokeParticles[0]->startColor.r, 0.12f, 1e-4f);
    tap("Smoke4");  // orange, 300: previewed on the smoke only
    EXPECT_NEAR(garage().SmokeParticles[0]->startColor.g, 0.55f, 1e-4f);
    EXPECT_NEAR(Config::COLORSMOKE.r, 0.12f, 1e-4f);
    tap("BtUnlockItem");
    EXPECT_EQ(toast(), "您没有足够的金币");
    EXPECT_EQ(Config::COINS, 250);
    EXPECT_EQ(savedInt("iap-smokecolor4"), 0);
    tap("Smoke3");  // police blue, 200
    tap("BtUnlockItem");
    EXPECT_EQ(toast(), "已解锁尾气色 !");
    EXPECT_EQ(Config::COINS, 50);
    EXPECT_EQ(savedInt("coins"), 50);
    EXPECT_EQ(savedInt("iap-smokecolor3"), 1);
    EXPECT_NEAR(Config::COLORSMOKE.b, 1.f, 1e-4f);
    EXPECT_NEAR(eng::PrefStore::open(profilePath)->getFloat("smokecolor-g", 0.f), 0.4f, 1e-4f);
    // The city reads the colour when it builds the car (start-up supplies alpha 1 on the next run).
    tap("BtViewCar", 1.2f);
    EXPECT_FALSE(garage().SmokeParticles[0]->emitting);
}

TEST_F(GarageShop, ADragInTheTyreViewLeavesTheCameraAlone) {
    open("BtViewTire");
    const eng::Vec3 before = garage().transform().position();
    inject.pressMouseButton(0, {300, 300});
    run(1);
    for (int i = 1; i <= 20; ++i) {
        inject.moveMouse({300.f + 15.f * float(i), 300.f + 5.f * float(i)});
        run(1);
    }
    inject.releaseMouseButton(0, {600, 400});
    run(2);
    EXPECT_LT(glm::length(garage().transform().position() - before), 1e-4f);
}

TEST_F(GarageShop, DraggingOrbitsTheCarWithinItsPitchLimits) {
    struct Case {
        const char* tab;
        float dy;  // pixels per frame, up
        float limit;
    };
    const Case cases[] = {{nullptr, -40, 15}, {nullptr, 40, -10}, {"BtViewPaint", -40, 36}, {"BtViewPaint", 40, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab ? c.tab : "car view") + " " + std::to_string(c.dy));
        visit();
        if (c.tab) tap(c.tab, 1.2f);
        // Press where no panel is (below the workshop's carousel, beside the car when painting).
        eng::Vec2 p{420, c.dy > 0 ? 150.f : 650.f};
        inject.pressMouseButton(0, p);
        run(1);
        for (int i = 0; i < 30; ++i) {
            p += eng::Vec2(6, c.dy);
            inject.moveMouse(p);
            run(1);
        }
        inject.releaseMouseButton(0, p);
        run(2);
        EXPECT_NEAR(garage().rotateView.x, c.limit, 1e-3f);
    }
}

}  // namespace
}  // namespace garage_test
