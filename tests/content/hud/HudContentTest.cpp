// The HUD's content: rank badges that rise visibly, dashboard pictures that
// match the dashboard's geometry, the popup, notice and celebration assets
// (texts, timings, buttons, fit on screen) and the stars the city gets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../engine/prefs/TempDir.h"
#include "content/city/CityLayout.h"
#include "content/hud/DashboardPictures.h"
#include "content/hud/Hud.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/missions/rank/Achievement.h"
#include "game/missions/rank/FindBonus.h"
#include "game/missions/rank/FireworkBurst.h"
#include "game/missions/rank/StarsMain.h"
#include "game/missions/rank/StarsOne.h"
#include "game/ui/ToolBoard.h"

using eng::GameObject;
using eng::Vec3;

namespace {

// Builds the HUD's pictures, popups and stars outside the city scene and checks each by itself.
// The Hud fixture registers the assets on a bare runtime with physics and a temporary profile; its
// tests create an asset, run frames at 60 per second and look up the results by name. Pictures are
// judged by sampled pixels and by margins between colour channels instead of exact colours, so
// they can be redrawn as long as they still read the same. MeanColour holds channels from 0 to 1,
// for an average as well as for a single pixel.
struct MeanColour {
    float r = 0, g = 0, b = 0;
};

// The average colour of a picture's mostly opaque pixels.
MeanColour meanOpaque(const eng::Image& image) {
    MeanColour m;
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            // Soft edges and the clear background would pull the average away from the badge's own
            // colour.
            if (p[3] < 200) continue;
            m.r += p[0] / 255.f;
            m.g += p[1] / 255.f;
            m.b += p[2] / 255.f;
            ++n;
        }
    // A picture with no pixel opaque enough keeps the zeros, which read as black, instead of
    // dividing by zero.
    if (n > 0) m = {m.r / float(n), m.g / float(n), m.b / float(n)};
    return m;
}

// Takes the position as fractions of the picture, so tests do not depend on its size. The upper
// clamp lets 1.0 mean the last pixel: at width 512, 0.25 reads column 128 and 1.0 reads 511
// instead of 512. Negative fractions are not caught.
float alphaAt(const eng::Image& image, float fx, float fy) {
    const int x = std::min(image.width - 1, int(fx * float(image.width)));
    const int y = std::min(image.height - 1, int(fy * float(image.height)));
    return image.at(x, y)[3] / 255.f;
}

class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(dir.path / "profile.db");
        rt.addModule(&physics);
        content::registerHudAssets();
    }
    // Undoes the global state: one test stops time, and the popup test adds coins to Config.
    // Closing the profile here comes before dir is destroyed.
    void TearDown() override {
        eng::Time::setTimeScale(1);
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }
    // The prefab is dereferenced straight away, so the name must be one that registerHudAssets()
    // has registered.
    GameObject* instantiate(const char* asset) { return eng::Instantiate(*eng::Assets::LoadPrefab(asset)); }
    // Rounds to whole frames instead of cutting off, so float error cannot lose one: 1.7 s is 102
    // frames and 0.1 s is 6.
    void seconds(float s) { rt.runFrames(int(std::lround(s * 60.f)), 1.f / 60); }

    TempDir dir;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    eng::UiSystem ui;
};

// Every text of a canvas tree fits its box on one line.
void expectTextsFit(GameObject* root) {
    for (eng::ui::Text* t : root->GetComponentsInChildren<eng::ui::Text>(true)) {
        const eng::Rect box = t->rectTransform()->rect();
        EXPECT_LE(t->preferredWidth(), box.width) << '"' << t->text << '"';
        // The font size stands for the height of one line; the width check above is what rules out
        // a second line.
        EXPECT_LE(float(t->fontSize), box.height) << '"' << t->text << '"';
    }
}

}  // namespace

TEST_F(Hud, ThirteenRankBadgesRisingFromGreyThroughBlueToGold) {
    const auto pictures = content::rankPictures();
    ASSERT_EQ(pictures.size(), 13u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_TRUE(pictures[i] && pictures[i]->texture) << i;
        // Compares each badge with those before it, so every pair is met once: 78 comparisons for
        // 13 pictures.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(pictures[i]->texture->image().pixels, pictures[j]->texture->image().pixels) << i << " looks like " << j;
    }
    // Field colour just under the top rim, and the rim itself.
    auto at = [&](int i, float fx, float fy) {
        const eng::Image& im = pictures[std::size_t(i)]->texture->image();
        // There is no clamp here as there is in alphaAt, so both fractions must stay below 1.
        const std::uint8_t* p = im.at(int(fx * float(im.width)), int(fy * float(im.height)));
        return MeanColour{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    };
    const MeanColour none = meanOpaque(pictures[0]->texture->image());
    EXPECT_LT(std::abs(none.r - none.b), 0.08f) << "no rank yet reads as grey";
    // Ranks 1 to 7 must be blue with silver, 8 to 10 blue with gold, and 11 gold-rimmed with its
    // red field checked after the loop. Badges 0 and 12 are left out because they are judged by
    // their average colour.
    for (int i = 1; i <= 11; ++i) {
        const MeanColour field = at(i, 0.3f, 0.16f), rim = at(i, 0.5f, 0.095f);
        if (i <= 10) {
            // A margin between channels, about 26 of 255 levels, leaves the exact shade of blue
            // open.
            EXPECT_GT(field.b, field.r + 0.1f) << "rank " << i << " has a blue field";
        }
        if (i <= 7) {
            EXPECT_LT(std::abs(rim.r - rim.b), 0.12f) << "rank " << i << " is trimmed in silver";
        } else {
            EXPECT_GT(rim.r, rim.b + 0.3f) << "rank " << i << " is trimmed in gold";
        }
    }
    EXPECT_GT(at(11, 0.3f, 0.16f).r, at(11, 0.3f, 0.16f).b + 0.2f) << "rank 11 has a red field";
    const MeanColour top = meanOpaque(pictures[12]->texture->image());
    EXPECT_GT(top.r, 0.7f);
    EXPECT_GT(top.r, top.b + 0.35f) << "the top rank is gold all over";
    // The same pictures every time: drawn once, shared.
    EXPECT_EQ(content::rankPictures()[5]->texture, pictures[5]->texture);
}

TEST(HudPictures, TheGaugeShowsTheFillOnlyThroughItsSlot) {
    using namespace content::DashboardPictures;
    const eng::Image frame = fuelGaugeFrame(512);
    const eng::Image fill = fuelGaugeFill(100);
    // The slot spans the dashboard's fill range (22.7 % to 95.7 % of the width).
    for (float x : {0.25f, 0.5f, 0.94f}) EXPECT_LT(alphaAt(frame, x, 0.5f), 0.4f) << x;
    // These points lie on either side of the slot, 0.1 before its start at 0.227 and 0.975 after
    // its end at 0.957, where the frame has to be solid.
    for (float x : {0.1f, 0.975f}) EXPECT_GT(alphaAt(frame, x, 0.5f), 0.5f) << x;
    for (float y : {0.15f, 0.85f}) EXPECT_GT(alphaAt(frame, 0.6f, y), 0.5f) << y;
    // The fill is clear above and below its band as well, so it does not rely on the frame alone
    // to hide it there.
    EXPECT_EQ(alphaAt(fill, 0.5f, 0.15f), 0.f);
    EXPECT_EQ(alphaAt(fill, 0.5f, 0.85f), 0.f);
    EXPECT_EQ(alphaAt(fill, 0.5f, 0.5f), 1.f);
    // Columns are alike, so stretching the fill sideways keeps its look.
    for (int y = 0; y < fill.height; ++y) EXPECT_EQ(fill.at(0, y)[3], fill.at(fill.width - 1, y)[3]) << y;
}

TEST_F(Hud, TheDashboardHangsUnderTheControlsWithItsPictures) {
    // Must exist before buildDashboard() runs, since the dashboard is expected to end up as its
    // child.
    GameObject* controls = GameObject::Create("GuiControl");
    content::buildDashboard();
    GameObject* dashboard = GameObject::Find("ToolBoard");
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->transform().parent(), &controls->transform());
    auto* board = dashboard->GetComponent<ToolBoard>();
    ASSERT_NE(board, nullptr);
    for (const auto& t : {board->SpeedTxt, board->JaugeFuel, board->JaugeFill, board->missionNormal, board->missionActive})
        EXPECT_NE(t, nullptr);
    EXPECT_NE(board->missionNormal, board->missionActive);
    // Only the parent is switched off; the dashboard has to disappear through the hierarchy.
    controls->SetActive(false);
    EXPECT_FALSE(dashboard->activeInHierarchy());
}

TEST_F(Hud, ThePopupCarriesBothTextsAndFitsBesideTheDashboard) {
    const struct {
        // The shapes range from 5:3 (800 x 480) through 16:9 to about 2.17:1 (2340 x 1080). Each
        // size is set before its popup is created, so the layout is made for that screen.
        int w, h;
    } screens[] = {{1280, 720}, {800, 480}, {2340, 1080}};
    for (const auto& s : screens) {
        eng::Screen::set(s.w, s.h, 96);
        GameObject* popup = instantiate(content::kFindBonusAsset);
        auto* bonus = popup->GetComponentInChildren<FindBonus>(true);
        ASSERT_TRUE(bonus && bonus->txtText && bonus->txtText2);
        // Filled in by hand with a full count of 10 / 10, which takes more room than the
        // single-digit counts before it.
        bonus->txtText->text = "您发现您发现 $10 000";
        bonus->txtText2->text = "(奖金 : 10 / 10)";
        expectTextsFit(popup);
        // Right of the garage button, whose right edge (2.25 times the pause
        // button's 69.12 units) is also past the dashboard's 115.2 units.
        const eng::Rect panel = GameObject::Find("Panel")->GetComponent<eng::ui::RectTransform>()->screenRect();
        const float r = float(s.h) / 480.f;  // the virtual screen's scale on these wide screens
        // At 1280 x 720 the scale is 1.5, so the panel must start to the right of 2.25 * 69.12 *
        // 1.5 = 233.28 pixels; at 800 x 480 the scale is 1 and the limit is 155.52.
        EXPECT_GT(panel.x, 2.25f * 69.12f * r) << s.w;
        EXPECT_GE(panel.y, 0.f) << s.w;
        EXPECT_LE(panel.xMax(), float(s.w)) << s.w;
        eng::Destroy(popup);
        // A frame passes before the next size, so that looking up "Panel" by name finds the new
        // popup's panel and not the old one.
        rt.runFrames(1, 1.f / 60);
    }
}

TEST_F(Hud, TheEmptyTankNoticeSaysSoAndLeavesWhenTheRefuelScreenOpens) {
    GameObject* notice = eng::Instantiate(*content::noFuelNotice());
    ASSERT_NE(notice, nullptr);
    bool said = false;
    for (auto* t : notice->GetComponentsInChildren<eng::ui::Text>(true)) said |= t->text == "燃料耗尽";
    EXPECT_TRUE(said);
    expectTextsFit(notice);
    // The two waits bracket the notice's lifetime: it must still be there after 1.7 s and be gone
    // by 1.9 s.
    seconds(1.7f);
    EXPECT_NE(GameObject::Find("NoFuel(Clone)"), nullptr);
    seconds(0.2f);
    EXPECT_EQ(GameObject::Find("NoFuel(Clone)"), nullptr);
}

TEST_F(Hud, TheCelebrationBurstsItsFireworksAndClosesFromItsButton) {
    GameObject* root = instantiate(content::kAchievementAsset);
    auto* a = root->GetComponent<Achievement>();
    ASSERT_NE(a, nullptr);
    auto* sound = root->GetComponent<eng::AudioSource>();
    ASSERT_TRUE(sound && sound->clip && !sound->clip->empty());
    EXPECT_GT(sound->clip->length(), 2.5f);  // the bangs of both volleys
    for (const auto* f : {&a->Firework1, &a->Firework2, &a->Firework3}) {
        ASSERT_TRUE(f->get());
        // The fireworks start switched off, so nothing bursts until the celebration itself turns
        // them on.
        EXPECT_FALSE(f->get()->activeSelf());
        EXPECT_NE(f->get()->GetComponent<eng::ParticleSystem>(), nullptr);
        EXPECT_NE(f->get()->GetComponent<FireworkBurst>(), nullptr);
    }
    expectTextsFit(root);
    seconds(0.3f);
    EXPECT_GT(a->Firework1->GetComponent<eng::ParticleSystem>()->particleCount(), 50);
    // The bursts are staggered: 0.3 s in, the first has thrown more than 50 particles while the
    // second has none yet.
    EXPECT_EQ(a->Firework2->GetComponent<eng::ParticleSystem>()->particleCount(), 0);
    EXPECT_TRUE(ui.tap("RetourBT"));
    seconds(0.1f);
    EXPECT_EQ(GameObject::Find("Achievement(Clone)"), nullptr);
}

TEST_F(Hud, TheCelebrationsGarageButtonLeavesForTheGarage) {
    int garage = 0;
    // This "Garage" scene only counts how often it is loaded, which shows that the button led
    // there once and not repeatedly.
    rt.registerScene("Garage", 2, [&garage] { ++garage; });
    instantiate(content::kAchievementAsset);
    seconds(0.1f);
    // With time stopped the button must still work, and it has to set the scale back to 1 or the
    // garage would open frozen.
    eng::Time::setTimeScale(0);
    EXPECT_TRUE(ui.tap("GarageBT"));
    rt.runFrames(3, 1.f / 60);
    EXPECT_EQ(garage, 1);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(Hud, EveryBonusPlaceGetsAGlowingTurningStarTheCarCanCollect) {
    city::CityLayout layout;
    // The places are 60 apart along x, so the car driven through the first star at x = 60 stays
    // well away from the second at x = 120.
    for (int i = 1; i <= 10; ++i) layout.places.bonusStars.push_back({i, Vec3(60.f * float(i), 1.2f, -40.f)});
    content::buildStars(layout);
    auto* main = GameObject::Find("MainStars")->GetComponent<StarsMain>();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->balloonExplode, nullptr);
    EXPECT_NE(main->FindBonusUi, nullptr);
    ASSERT_EQ(main->allStars.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        StarsOne* star = main->allStars[i].get();
        EXPECT_EQ(star->ID, int(i) + 1);
        EXPECT_EQ(star->transform().position(), layout.places.bonusStars[i].position);
        auto* volume = star->GetComponent<eng::SphereCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        EXPECT_NE(star->gameObject()->layer, 8);
        // Layer 8 is the one the car below is put on. If the star's layer ignored it, driving
        // through the trigger would go unnoticed.
        EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(star->gameObject()->layer, 8));
        EXPECT_NE(star->GetComponentInChildren<eng::MeshRenderer>(), nullptr);
    }
    // The star turns; its trigger does not move.
    GameObject* first = main->allStars[0]->gameObject();
    GameObject* model = first->GetComponentInChildren<eng::MeshRenderer>()->gameObject();
    const eng::Quat before = model->transform().rotation();
    seconds(1.f);
    // The dot product of two rotations is the cosine of half the angle between them, and abs() is
    // needed because q and -q are the same rotation. Below 0.999 means a turn of more than about 5
    // degrees. A star making exactly one full turn per second would look unmoved here.
    EXPECT_LT(std::abs(glm::dot(before, model->transform().rotation())), 0.999f);
    EXPECT_EQ(first->transform().rotation(), eng::quatIdentity());

    // A car driving through collects it and gets the popup.
    GameObject* car = GameObject::Create("Player");
    car->layer = 8;
    car->AddComponent<eng::BoxCollider>()->setSize({2, 1.4f, 4.5f});
    auto* body = car->AddComponent<eng::Rigidbody>();
    // There is no ground in this test, so with gravity on the car would fall away before reaching
    // the star.
    body->setUseGravity(false);
    car->transform().setPosition({60.f, 1.f, -55.f});
    seconds(0.1f);
    // The car starts at z = -55 and the star is at z = -40, so at 15 per second it gets there
    // after about one second; the two seconds that follow carry it right through.
    body->setVelocity({0, 0, 15});
    seconds(2.f);
    EXPECT_FALSE(main->allStars[0]->Available);
    // One star pays 10000, the same sum the popup prints as "$10 000", and the count shows it as
    // the first of ten.
    EXPECT_EQ(Config::COINS, 10000);
    GameObject* popup = GameObject::Find("FindBonus(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<FindBonus>()->txtText->text, "您发现您发现 $10 000");
    EXPECT_EQ(popup->GetComponent<FindBonus>()->txtText2->text, "(奖金 : 1 / 10)");
}
