// The publisher's advert when a scene opens: the banner in the menu unless
// the menu only passes through to the city, whichever behaviour starts
// first; the garage's native advert unless the region blocks it.
#include <gtest/gtest.h>

#include "RecordingBridge.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/menu/OpenAd.h"

namespace {

using eng::GameObject;

// Clears the direct-start flag on its first frame, as the menu does.
class ClearsDirectStart : public eng::Behaviour {
public:
    void Start() override { Config::DirectStartGame = false; }
};

struct Scene {
    bool clearerFirst;  // which of the two starts first
};

class OpenAdvert : public ::testing::Test {
protected:
    void SetUp() override { Config::ResetToInitialValues(); }
    void TearDown() override { Config::ResetToInitialValues(); }
    void open(const char* scene, bool clearerFirst) {
        rt.registerScene(scene, 5, [clearerFirst] {
            if (clearerFirst) GameObject::Create("Menu")->AddComponent<ClearsDirectStart>();
            GameObject::Create("OpenAd")->AddComponent<OpenAd>();
            if (!clearerFirst) GameObject::Create("Menu")->AddComponent<ClearsDirectStart>();
        });
        rt.loadSceneNow(scene);
        rt.runFrames(2);
    }
    eng::Runtime rt;
    RecordingBridge bridge;
};

TEST_F(OpenAdvert, TheMenuShowsTheBannerUnlessADirectStartIsPending) {
    const struct {
        bool directStart, clearerFirst;
        int banners;
    } cases[] = {{false, false, 1}, {false, true, 1}, {true, false, 0}, {true, true, 0}};
    for (const auto& c : cases) {
        bridge.banners = 0;
        Config::DirectStartGame = c.directStart;
        open("Menu", c.clearerFirst);
        EXPECT_EQ(bridge.banners, c.banners) << "direct start " << c.directStart << ", cleared first " << c.clearerFirst;
        EXPECT_EQ(bridge.nativeAds, 0);
    }
}

TEST_F(OpenAdvert, TheGarageShowsTheNativeAdvertWhereTheRegionAllowsIt) {
    for (bool blocked : {false, true}) {
        bridge.nativeAds = 0;
        bridge.blocked = blocked;
        eng::LogCapture log;
        open("Garage", false);
        EXPECT_EQ(bridge.nativeAds, blocked ? 0 : 1) << "blocked " << blocked;
        EXPECT_EQ(log.count("广告-> openad"), blocked ? 0 : 1);
        EXPECT_EQ(bridge.banners, 0);
    }
}

TEST_F(OpenAdvert, OtherScenesShowNothing) {
    open("FreeFlight", false);
    EXPECT_EQ(bridge.banners + bridge.nativeAds, 0);
}

}  // namespace
