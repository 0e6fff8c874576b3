// The layers point one way and libraries stay behind the engine.
#include <gtest/gtest.h>

#include <cstdlib>

#include "IncludeRules.h"

namespace {

// The directive in two pieces, so that a scan of this file for includes
// never takes the cases' own text for real ones.
#define INCLUDE_LINE(rest) "#" "include " rest

TEST(IncludeRules, TheTreeKeepsEveryRule) {
    const char* root = std::getenv("GAME_TEST_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const auto violations = arch::checkTree(root);
    for (const auto& v : violations) ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.include << ": " << v.rule;
    EXPECT_TRUE(violations.empty());
}

TEST(IncludeRules, EachBrokenIncludeIsCaught) {
    const struct {
        const char* file;
        const char* line;
        bool broken;
    } cases[] = {
        {"engine/scene/Runtime.cpp", INCLUDE_LINE("\"game/core/Config.h\""), true},
        {"engine/render/Mesh.h", INCLUDE_LINE("\"packages/vehicle/Tyre.h\""), true},
        {"packages/traffic/Lane.cpp", INCLUDE_LINE("\"game/traffic/TSSimpleCar.h\""), true},
        {"game/ui/ManageGUI.cpp", INCLUDE_LINE("\"content/gui/GuiAssets.h\""), true},
        {"content/city/River.cpp", INCLUDE_LINE("\"app/CommandLine.h\""), true},
        {"game/ui/ManageGUI.cpp", INCLUDE_LINE("<SDL.h>"), true},
        {"game/vehicle/CarPhysics.cpp", "  #  " "include <btBulletDynamicsCommon.h>", true},
        {"game/core/Utils.cpp", INCLUDE_LINE("<glm/glm.hpp>"), true},
        {"packages/vehicle/Tyre.cpp", INCLUDE_LINE("<AL/al.h>"), true},
        {"app/main.cpp", INCLUDE_LINE("<SDL2/SDL.h>"), true},
        {"engine/input/Input.h", INCLUDE_LINE("<SDL.h>"), true},
        {"engine/scene/Scene.cpp", INCLUDE_LINE("<SDL.h>"), true},
        // What the layers may do.
        {"engine/input/SdlKeyMap.cpp", INCLUDE_LINE("<SDL.h>"), false},
        {"engine/platform/SdlWindow.cpp", INCLUDE_LINE("<SDL.h>"), false},
        {"engine/render/GlRenderer.cpp", INCLUDE_LINE("<epoxy/gl.h>"), false},
        {"game/ui/ManageGUI.cpp", INCLUDE_LINE("\"engine/scene/Behaviour.h\""), false},
        {"game/ui/ManageGUI.cpp", INCLUDE_LINE("<vector>"), false},
        {"content/cars/CarAssets.cpp", INCLUDE_LINE("\"game/vehicle/CarPhysics.h\""), false},
        {"app/main.cpp", INCLUDE_LINE("\"content/scenes/GameScenes.h\""), false},
        {"game/ui/ManageGUI.cpp", "// " INCLUDE_LINE("<SDL.h> in a comment"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!arch::checkFile(c.file, c.line).empty(), c.broken) << c.file << ": " << c.line;
}

}  // namespace
