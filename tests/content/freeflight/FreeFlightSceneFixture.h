#pragma once
// The city scene built once per test binary, headless, with physics: every
// test reads it, and the few that step it undo what they move.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "content/freeflight/CityAssets.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/FreeFlightCity.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"

namespace content::testing {

class FreeFlightScene : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        runtime = std::make_unique<eng::Runtime>();
        physics = std::make_unique<eng::PhysicsWorld>();
        runtime->addModule(physics.get());
        registerCityAssets();
        const city::CityLayout& city = cityLayout();  // generation is not part of the build time below
        runtime->registerScene("FreeFlightTest", 0, [&city] {
            auto t0 = std::chrono::steady_clock::now();
            buildFreeFlightCity(city);
            std::printf("city scene built in %.0f ms\n",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        });
        runtime->loadSceneNow("FreeFlightTest");
    }
    static void TearDownTestSuite() {
        runtime.reset();
        physics.reset();
    }

protected:
    static const city::CityLayout& city() { return cityLayout(); }
    static inline std::unique_ptr<eng::Runtime> runtime;
    static inline std::unique_ptr<eng::PhysicsWorld> physics;
};

}  // namespace content::testing
