// Scenes by name and index, persistent objects, background loading, prefabs.
#include <gtest/gtest.h>

#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
int g_awakes = 0;
struct Counted : Behaviour {
    void Awake() override { ++g_awakes; }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        g_awakes = 0;
        rt.registerScene("Menu", 1, [] { GameObject::Create("MenuRoot")->AddComponent<Counted>(); });
        rt.registerScene("City", 3, [] { GameObject::Create("CityRoot")->AddComponent<Counted>(); });
        rt.registerSceneAlias("menu", "Menu");
    }
    Runtime rt;
};
}  // namespace

TEST_F(Scenes, LoadReplacesAtEndOfFrameAndKeepsPersistentObjects) {
    rt.loadSceneNow("Menu");
    GameObject* service = GameObject::Create("Service");
    DontDestroyOnLoad(service);
    Ref<GameObject> menuRoot = GameObject::Find("MenuRoot");
    rt.LoadScene(3);
    EXPECT_TRUE(menuRoot);  // still this frame
    rt.step(0.02f);
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(GameObject::Find("CityRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Service"), nullptr);
    rt.LoadScene("menu");  // alias reaches the same scene
    rt.step(0.02f);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
    EXPECT_NE(GameObject::Find("Service"), nullptr);
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    rt.loadSceneNow("Menu");
    auto op = rt.LoadSceneAsync("City");
    op->allowSceneActivation = false;
    rt.runFrames(5, 0.02f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(rt.activeSceneName(), "Menu");
    EXPECT_EQ(g_awakes, 1);  // the staged scene has not woken up
    op->allowSceneActivation = true;
    rt.step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(rt.activeSceneName(), "City");
    EXPECT_EQ(g_awakes, 2);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndIgnored) {
    rt.loadSceneNow("Menu");
    rt.LoadScene("Nowhere");
    rt.step(0.02f);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
}

TEST(Assets, PrefabsInstantiateAndResourcesAreShared) {
    Runtime rt;
    Assets::clearAll();
    Assets::registerPrefab("car/Car1", [] {
        GameObject* root = GameObject::Create("Car1");
        GameObject::Create("Wheel", root);
        return root;
    });
    Assets::registerResource<int>("num/answer", [] { return std::make_shared<int>(42); });
    auto prefab = Assets::LoadPrefab("car/Car1");
    ASSERT_TRUE(prefab);
    GameObject* a = Instantiate(*prefab, {1, 2, 3}, quatIdentity());
    EXPECT_EQ(a->name, "Car1(Clone)");
    EXPECT_EQ(a->transform().childCount(), 1);
    EXPECT_FLOAT_EQ(a->transform().GetChild(0)->position().y, 2.f);
    EXPECT_EQ(Assets::Load<int>("num/answer").get(), Assets::Load<int>("num/answer").get());
    EXPECT_EQ(Assets::Load<float>("num/answer"), nullptr);  // wrong type
    EXPECT_EQ(Assets::LoadPrefab("car/Car0"), nullptr);
    Assets::clearAll();
}
