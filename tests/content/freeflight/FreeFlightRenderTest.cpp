// The city drawn off screen at normal quality from the places a player sees
// most: the draw calls stay within the budget, and the frame shows sky above
// and city below rather than an empty or broken picture.
#include <gtest/gtest.h>

#include "content/freeflight/CityAssets.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/FreeFlightCity.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"

namespace content::testing {
namespace {

constexpr int kW = 640, kH = 360;

class FreeFlightRender : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        runtime = std::make_unique<eng::Runtime>();
        platform = std::make_unique<eng::Platform>();
        ASSERT_TRUE(platform->open({eng::PlatformMode::Offscreen, kW, kH, "", false, 0, false}));
        platform->attach(*runtime);
        registerCityAssets();
        Config::Quality = 0;  // normal
        runtime->registerScene("FreeFlightRenderTest", 0, [] {
            auto* cam = eng::GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<eng::Camera>();
            eng::GameObject::Create("Player");
            buildFreeFlightCity(cityLayout());
        });
        runtime->loadSceneNow("FreeFlightRenderTest");
    }
    static void TearDownTestSuite() {
        if (platform) platform->detach();
        runtime.reset();
        platform.reset();
        eng::RenderSettings::reset();
    }

protected:
    // A chase-camera view: 6 m up and 12 m behind a car at `car` heading `yaw`.
    eng::Image viewFrom(const eng::Vec3& car, float yaw) {
        const float a = yaw * eng::kDeg2Rad;
        const eng::Vec3 back{-std::sin(a) * 12.f, 5.f, -std::cos(a) * 12.f};
        eng::GameObject::Find("Player")->transform().setPosition(car);
        eng::GameObject* cam = eng::GameObject::Find("Main Camera");
        cam->transform().setPosition(car + back);
        cam->transform().setEulerAngles({12.f, yaw, 0.f});
        runtime->runFrames(3, 1.f / 30.f);
        return platform->renderer().readFrame();
    }
    static inline std::unique_ptr<eng::Runtime> runtime;
    static inline std::unique_ptr<eng::Platform> platform;
};

TEST_F(FreeFlightRender, NormalQualityStaysUnderThreeHundredDrawCallsAndShowsTheCity) {
    struct Case {
        const char* where;
        eng::Vec3 car;
        float yaw;
    } cases[] = {
        {"the default start", {-319.f, 41.f, -985.f}, 0.f},
        {"downtown, looking up the boulevard", {2.f, 41.f, -320.f}, 0.f},
        {"downtown, looking across", {-200.f, 41.f, 2.f}, 90.f},
    };
    for (const Case& c : cases) {
        const eng::Image frame = viewFrom(c.car, c.yaw);
        const eng::RenderStats& s = platform->renderer().stats();
        EXPECT_LT(s.drawCalls, 300) << c.where;
        EXPECT_GT(s.triangles, 1000u) << c.where;
        EXPECT_EQ(eng::Camera::main()->farClipPlane, 800.f) << "normal quality not applied";
        // Sky at the top centre is blue-ish; the bottom rows are road or ground, not sky.
        const std::uint8_t* top = frame.at(kW / 2, 8);
        EXPECT_GT(top[2], top[0]) << c.where;
        int skyLike = 0;
        for (int x = 0; x < kW; x += 8) {
            const std::uint8_t* p = frame.at(x, kH - 4);
            skyLike += p[2] > 150 && p[2] > p[0] + 30;
        }
        EXPECT_LT(skyLike, 4) << c.where << ": the ground is missing";
    }
}

}  // namespace
}  // namespace content::testing
