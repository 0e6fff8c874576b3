// The frame visits only live behaviours, in registration order, and a
// switch made during a pass reaches the rest of that pass as it always did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
std::vector<std::string> g_log;

struct Ticker : Behaviour {
    std::string id;
    explicit Ticker(std::string i) : id(std::move(i)) {}
    void Update() override { g_log.push_back(id); }
};

// Switches another object during its own Update.
struct Switcher : Behaviour {
    GameObject* target = nullptr;
    bool on = true;
    void Update() override {
        g_log.push_back("switch");
        if (target) target->SetActive(on);
        target = nullptr;
    }
};

// Does nothing per frame: leaves every pass after its first visit.
struct Idle : Behaviour {};

class PassLists : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Runtime rt;
};

TEST_F(PassLists, SwitchedOffBehavioursAreNotInAnyPass) {
    GameObject* off = GameObject::Create("Culled");
    for (int i = 0; i < 50; ++i) GameObject::Create("Prop", off)->AddComponent<Ticker>("prop");
    GameObject::Create("Live")->AddComponent<Ticker>("live");
    for (int i = 0; i < 20; ++i) GameObject::Create("Quiet")->AddComponent<Idle>();
    off->SetActive(false);
    rt.step(0.02f);
    rt.step(0.02f);
    EXPECT_EQ(rt.passSize(Behaviour::kUpdate), 1u) << "only the live ticker; idle ones left after their first frame";
    off->SetActive(true);
    EXPECT_EQ(rt.passSize(Behaviour::kUpdate), 51u);
    // A child moved under a switched-off parent leaves too, and comes back with it.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<Ticker>("mover");
    mover->transform().SetParent(&hidden->transform(), false);
    EXPECT_FALSE(mover->activeInHierarchy());
    EXPECT_EQ(rt.passSize(Behaviour::kUpdate), 51u);
    hidden->SetActive(true);
    EXPECT_TRUE(mover->activeInHierarchy());
}

TEST_F(PassLists, AReEnabledBehaviourKeepsItsPlaceInTheOrder) {
    auto* a = GameObject::Create("a")->AddComponent<Ticker>("a");
    GameObject::Create("b")->AddComponent<Ticker>("b");
    GameObject::Create("c")->AddComponent<Ticker>("c");
    rt.step(0.02f);
    a->setEnabled(false);
    rt.step(0.02f);
    a->setEnabled(true);
    g_log.clear();
    rt.step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PassLists, ASwitchDuringAPassReachesTheBehavioursAfterIt) {
    auto* sw = GameObject::Create("switcher")->AddComponent<Switcher>();
    GameObject* later = GameObject::Create("later");
    later->AddComponent<Ticker>("later");
    GameObject* dropped = GameObject::Create("dropped");
    dropped->AddComponent<Ticker>("dropped");
    rt.step(0.02f);  // everything has started
    later->SetActive(false);
    rt.step(0.02f);
    // On again during this pass: it runs in the same pass, after the switcher.
    sw->target = later;
    sw->on = true;
    g_log.clear();
    rt.step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"switch", "later", "dropped"}));
    // Off during the pass: it is skipped at once.
    sw->target = dropped;
    sw->on = false;
    g_log.clear();
    rt.step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"switch", "later"}));
}

TEST_F(PassLists, ABehaviourDestroyedWhileSwitchedOffLeavesNoTrace) {
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Ticker>("g");
    rt.step(0.02f);
    g->SetActive(false);
    Destroy(g, 0.f);
    rt.step(0.02f);
    g_log.clear();
    GameObject::Create("h")->AddComponent<Ticker>("h");
    rt.step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"h"}));
    EXPECT_EQ(rt.passSize(Behaviour::kUpdate), 1u);
}

}  // namespace
