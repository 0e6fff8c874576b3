// The layers point one way and libraries stay behind the engine.
#include <gtest/gtest.h>

#include <cstdlib>

#include "IncludeRules.h"

namespace {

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
        {"engine/scene/Runtime.cpp", "#include \"game/core/Config.h\"", true},
        {"engine/render/Mesh.h", "#include \"packages/vehicle/Tyre.h\"", true},
        {"packages/traffic/Lane.cpp", "#include \"game/traffic/TSSimpleCar.h\"", true},
        {"game/ui/ManageGUI.cpp", "#include \"content/gui/GuiAssets.h\"", true},
        {"content/city/River.cpp", "#include \"app/CommandLine.h\"", true},
        {"game/ui/ManageGUI.cpp", "#include <SDL.h>", true},
        {"game/vehicle/CarPhysics.cpp", "  #  include <btBulletDynamicsCommon.h>", true},
        {"game/core/Utils.cpp", "#include <glm/glm.hpp>", true},
        {"packages/vehicle/Tyre.cpp", "#include <AL/al.h>", true},
        {"app/main.cpp", "#include <SDL2/SDL.h>", true},
        {"engine/input/Input.h", "#include <SDL.h>", true},
        {"engine/scene/Scene.cpp", "#include <SDL.h>", true},
        // What the layers may do.
        {"engine/input/SdlKeyMap.cpp", "#include <SDL.h>", false},
        {"engine/platform/SdlWindow.cpp", "#include <SDL.h>", false},
        {"engine/render/GlRenderer.cpp", "#include <epoxy/gl.h>", false},
        {"game/ui/ManageGUI.cpp", "#include \"engine/scene/Behaviour.h\"", false},
        {"game/ui/ManageGUI.cpp", "#include <vector>", false},
        {"content/cars/CarAssets.cpp", "#include \"game/vehicle/CarPhysics.h\"", false},
        {"app/main.cpp", "#include \"content/scenes/GameScenes.h\"", false},
        {"game/ui/ManageGUI.cpp", "// #include <SDL.h> in a comment", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!arch::checkFile(c.file, c.line).empty(), c.broken) << c.file << ": " << c.line;
}

}  // namespace
