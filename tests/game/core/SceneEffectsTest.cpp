// Toasts, fades, sprite and texture animations, the hint overlay.
#include <gtest/gtest.h>

#include "../../engine/prefs/TempDir.h"
#include "engine/io/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/FadeIn.h"
#include "game/core/SpriteAnimator.h"
#include "game/core/TextureAnimators.h"
#include "game/core/Toast.h"
#include "game/core/TrackTuto.h"

using eng::GameObject;

namespace {
class Effects : public ::testing::Test {
protected:
    void SetUp() override { Config::ResetToInitialValues(); }
    void TearDown() override { Config::ResetToInitialValues(); }
    eng::Runtime rt;
};
}  // namespace

TEST_F(Effects, ToastShowsItsMessageForFourSeconds) {
    GameObject* root = GameObject::Create("Toast");
    GameObject* box = GameObject::Create("Box", root);
    auto* text = box->AddComponent<eng::ui::Text>();
    Toast* toast = nullptr;
    {
        eng::Runtime::Batch b;
        toast = root->AddComponent<Toast>();
    }
    EXPECT_EQ(Config::myToast.get(), toast);
    EXPECT_FALSE(box->activeSelf());
    toast->showToast("您没有足够的金币");
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(text->text, "您没有足够的金币");
    rt.runFrames(195, 0.02f);
    EXPECT_TRUE(box->activeSelf());
    rt.runFrames(10, 0.02f);
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(Effects, FadeInReachesBlackInFiveEighthsOfASecond) {
    auto* img = GameObject::Create("img")->AddComponent<eng::ui::Image>();
    auto* fade = GameObject::Create("fade")->AddComponent<FadeIn>();
    fade->img = img;
    rt.step(0.f);
    rt.runFrames(15, 0.02f);  // 0.3 s
    EXPECT_NEAR(img->color.a, 0.48f, 0.02f);
    rt.runFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(img->color.a, 1.f);
    EXPECT_EQ(img->color.r, 0.f);
}

TEST_F(Effects, SpriteAnimatorPingPongsAndToleratesShortLists) {
    const struct { int pictures; std::vector<int> expected; } cases[] = {
        {3, {0, 1, 2, 1, 0, 1, 2}},
        {2, {0, 1, 0, 1}},
        {1, {0, 0, 0}},
        {0, {0, 0}},
    };
    for (const auto& c : cases) {
        auto* img = GameObject::Create("img")->AddComponent<eng::ui::Image>();
        GameObject* g = GameObject::Create("anim");
        g->SetActive(false);
        auto* anim = g->AddComponent<SpriteAnimator>();
        for (int i = 0; i < c.pictures; ++i) anim->allSprite.push_back(std::make_shared<eng::ui::Sprite>());
        anim->myImage = img;
        anim->TimeInterval = 0.125f;  // and frames of 1/32 s: exact in binary
        g->SetActive(true);
        rt.step(0.f);
        std::vector<int> seen{anim->currentIndex()};
        for (std::size_t i = 1; i < c.expected.size(); ++i) {
            rt.runFrames(4, 0.03125f);
            seen.push_back(anim->currentIndex());
        }
        EXPECT_EQ(seen, c.expected) << c.pictures << " pictures";
        if (c.pictures > 0) {
            EXPECT_EQ(img->sprite, anim->allSprite[std::size_t(seen.back())]);
        }
    }
}

TEST_F(Effects, TextureAnimatorsMoveOnlyTheirOwnMaterial) {
    auto shared = eng::Material::create();
    shared->setMainTextureOffset({0.3f, 0.3f});
    GameObject* lake = GameObject::Create("lake");
    auto* r1 = lake->AddComponent<eng::MeshRenderer>();
    r1->setSharedMaterial(shared);
    auto* lac = lake->AddComponent<TextureAnimatorLac>();
    lac->Speed = {1.f, 0.5f};
    lac->Amplitude = {2.f, 4.f};
    GameObject* other = GameObject::Create("other");
    auto* r2 = other->AddComponent<eng::MeshRenderer>();
    r2->setSharedMaterial(shared);
    auto* scroll = other->AddComponent<Red_UVScroller>();
    rt.step(0.f);
    rt.runFrames(50, 0.02f);  // 1 s
    eng::Vec2 o = r1->material()->mainTextureOffset();
    EXPECT_NEAR(o.x, std::cos(1.f) * 2.f, 0.05f);
    EXPECT_NEAR(o.y, std::cos(0.5f) * 4.f, 0.05f);
    EXPECT_NEAR(r2->material()->mainTextureOffset().x, 0.5f, 0.02f);
    EXPECT_EQ(shared->mainTextureOffset(), eng::Vec2(0, 0));  // reset once, then left alone
    scroll->setEnabled(false);
    scroll->setEnabled(true);
    EXPECT_EQ(r2->material()->mainTextureOffset(), eng::Vec2(0, 0));
}

TEST_F(Effects, HintOverlayShowsOnTheFirstTwoVisitsOnly) {
    TempDir dir;
    eng::Prefs::open(dir.path / "p.db");
    for (int visit = 1; visit <= 3; ++visit) {
        GameObject* overlay = GameObject::Create("Tuto");
        auto* img = GameObject::Create("hint", overlay)->AddComponent<eng::ui::Image>();
        overlay->AddComponent<TrackTuto>();
        eng::Ref<GameObject> ref = overlay;
        rt.step(0.f);
        rt.step(0.02f);
        if (visit <= 2) {
            ASSERT_TRUE(ref) << visit;
            EXPECT_FLOAT_EQ(img->color.a, 0.f);  // hidden for the first 2 s
            rt.runFrames(110, 0.02f);            // 2.2 s: fading in
            EXPECT_GT(img->color.a, 0.3f);
            rt.runFrames(300, 0.02f);
            EXPECT_FALSE(ref) << "removed after 8 s";
        } else {
            EXPECT_FALSE(ref) << "third visit: gone at once";
        }
    }
    EXPECT_EQ(eng::Prefs::GetInt("tutorial"), 2);
    // Pausing removes it at once.
    eng::Prefs::SetInt("tutorial", 0);
    GameObject* overlay = GameObject::Create("Tuto");
    overlay->AddComponent<TrackTuto>();
    eng::Ref<GameObject> ref = overlay;
    rt.runFrames(3, 0.02f);
    Config::Step = Config::stepPause;
    rt.runFrames(2, 0.02f);
    EXPECT_FALSE(ref);
    eng::Prefs::close();
}
