// Calls to partners found by object name, class name and operation name.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/ui/SceneLookup.h"

using eng::GameObject;

namespace {

int g_shown = 0;

class MapGui : public eng::Behaviour {
public:
    void Awake() override { registerInvocable("wholemapShow", &MapGui::show); }
    void show() { ++g_shown; }
};
class BigMapGui : public eng::Behaviour {
public:
    void Awake() override { registerInvocable("wholemapShow", &BigMapGui::show); }
    void show() { g_shown += 100; }
};

TEST(SceneLookup, FindsTheBehaviourByItsExactClassName) {
    eng::Runtime rt;
    GameObject* button = GameObject::Create("MapButton");
    button->AddComponent<BigMapGui>();  // a longer name ending the same way is another class
    button->AddComponent<MapGui>();
    rt.step(0.02f);
    const struct { const char* object; const char* cls; const char* op; bool called; int shown; } cases[] = {
        {"MapButton", "MapGui", "wholemapShow", true, 1},
        {"MapButton", "BigMapGui", "wholemapShow", true, 100},
        {"MapButton", "apGui", "wholemapShow", false, 0},
        {"MapButton", "MapGui", "wholemapHide", false, 0},
        {"NoSuchObject", "MapGui", "wholemapShow", false, 0},
    };
    for (const auto& c : cases) {
        g_shown = 0;
        eng::LogCapture log;
        EXPECT_EQ(SceneLookup::Call(c.object, c.cls, c.op), c.called) << c.cls << "." << c.op;
        EXPECT_EQ(g_shown, c.shown) << c.cls << "." << c.op;
        EXPECT_EQ(log.lines().size(), c.called ? 0u : 1u) << "a miss is one log line";
    }
}

TEST(SceneLookup, FindsInactiveObjectsAndSkipsDestroyedBehaviours) {
    eng::Runtime rt;
    GameObject* box = GameObject::Create("PauseBox");
    MapGui* gui = box->AddComponent<MapGui>();
    box->SetActive(false);
    EXPECT_EQ(SceneLookup::Find("PauseBox"), box);
    EXPECT_EQ(SceneLookup::FindBehaviour(box, "MapGui"), gui);
    eng::Destroy(gui);
    EXPECT_EQ(SceneLookup::FindBehaviour(box, "MapGui"), nullptr);
    EXPECT_EQ(SceneLookup::FindBehaviour(nullptr, "MapGui"), nullptr);
}

}  // namespace
