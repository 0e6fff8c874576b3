// Callback order of behaviours: creation batches, activation, Start, frame phases, destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
std::vector<std::string> g_log;

struct Recorder : Behaviour {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnGUI() override { g_log.push_back(id + ".OnGUI"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Finds its partner by name at creation, as scene behaviours do.
struct Finder : Behaviour {
    GameObject* found = nullptr;
    void Awake() override { found = GameObject::Find("Partner"); }
};

struct PhaseModule : EngineModule {
    void physicsStep(float) override { g_log.push_back("physics"); }
    void render() override { g_log.push_back("render"); }
    void present() override { g_log.push_back("present"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Runtime rt;
};
}  // namespace

TEST_F(Lifecycle, FirstFrameRunsPhasesInEngineOrder) {
    PhaseModule mod;
    rt.addModule(&mod);
    GameObject::Create("a")->AddComponent<Recorder>("a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    rt.step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "physics", "a.Update", "a.LateUpdate",
                                               "render", "a.OnGUI", "present"}));
}

TEST_F(Lifecycle, BatchDefersAwakeUntilTheWholeGroupExists) {
    Finder* finder = nullptr;
    {
        Runtime::Batch batch;
        finder = GameObject::Create("Seeker")->AddComponent<Finder>();
        GameObject::Create("Partner");
    }
    ASSERT_NE(finder->found, nullptr);
    EXPECT_EQ(finder->found->name, "Partner");
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject* g = GameObject::Create("g");
    g->SetActive(false);
    g->AddComponent<Recorder>("r");
    EXPECT_TRUE(g_log.empty());
    rt.step(0.02f);
    EXPECT_TRUE(g_log.empty());
    g->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g->SetActive(false);
    EXPECT_EQ(g_log.back(), "r.OnDisable");
}

TEST_F(Lifecycle, DisabledBehaviourSkipsUpdatesButAwakes) {
    GameObject* g = GameObject::Create("g");
    auto* r = g->AddComponent<Recorder>("r");
    r->setEnabled(false);
    rt.step(0.02f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Update"), 0);
    r->setEnabled(true);
    rt.step(0.02f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Start"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Update"), 1);
}

TEST_F(Lifecycle, DestroyDeliversDisableThenDestroyForTheSubtree) {
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>("p");
    GameObject::Create("c", parent)->AddComponent<Recorder>("c");
    rt.step(0.02f);
    g_log.clear();
    Destroy(parent);
    rt.step(0.02f);
    // No more updates for objects being destroyed; callbacks once each.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.Update"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.OnDisable"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(rt.behaviourCount(), 0u);
}

TEST(FixedStep, StepsFollowScaledTime) {
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Runtime rt;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    struct Case { float scale; float frame; int frames; int expected; };
    const Case cases[] = {
        {1.f, 0.02f, 50, 50},   // one step per 20 ms frame
        {1.f, 0.01f, 100, 50},  // every other frame
        {0.5f, 0.02f, 100, 50},
        {0.f, 0.02f, 100, 0},   // paused: no physics at all
    };
    for (const auto& k : cases) {
        Time::setTimeScale(k.scale);
        c->steps = 0;
        rt.runFrames(k.frames, k.frame);
        EXPECT_NEAR(c->steps, k.expected, 1) << "scale " << k.scale << " frame " << k.frame;
    }
}
