// Switching objects off and on as recycled traffic does: callbacks that switch
// further objects in the middle of a switch, deep hierarchies, many switches
// in one frame, and objects that go and come back over and over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
std::vector<std::string> g_log;

struct Tracer : Behaviour {
    std::string id;
    explicit Tracer(std::string i) : id(std::move(i)) {}
    void OnEnable() override { g_log.push_back(id + ".on"); }
    void OnDisable() override { g_log.push_back(id + ".off"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id); }
};

// Swaps another object in for its own: switched off, it switches the target
// on, and the other way round (a car going, its replacement coming).
struct Swapper : Behaviour {
    GameObject* target = nullptr;
    void OnEnable() override {
        g_log.push_back("swap.on");
        if (target) target->SetActive(false);
    }
    void OnDisable() override {
        g_log.push_back("swap.off");
        if (target) target->SetActive(true);
    }
};

class Activation : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // A root with two children, each with a tracer named after it.
    GameObject* family(const std::string& name) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<Tracer>(name);
        for (const char* child : {"1", "2"}) GameObject::Create(name + child, root)->AddComponent<Tracer>(name + child);
        return root;
    }
    Runtime rt;
};
}  // namespace

TEST_F(Activation, ASwitchFromInsideASwitchFinishesBothWholeAndInOrder) {
    struct Case {
        bool on;
        std::vector<std::string> expected;
    };
    // The swapper sits on the first family's last child, which is visited
    // first: the other family is switched the other way while a1 still waits.
    const Case cases[] = {
        {false, {"a.off", "a2.off", "swap.off", "b.on", "b2.on", "b1.on", "a1.off"}},
        {true, {"a.on", "a2.on", "swap.on", "b.off", "b2.off", "b1.off", "a1.on"}},
    };
    GameObject* a = family("a");
    GameObject* b = family("b");
    b->SetActive(false);
    a->transform().children()[1]->gameObject()->AddComponent<Swapper>()->target = b;
    rt.step(0.02f);
    for (const Case& c : cases) {
        g_log.clear();
        a->SetActive(c.on);
        EXPECT_EQ(g_log, c.expected) << (c.on ? "on" : "off");
        for (GameObject* root : {a, b}) {
            const bool on = root == a ? c.on : !c.on;
            EXPECT_EQ(root->activeInHierarchy(), on);
            for (Transform* t : root->transform().children()) EXPECT_EQ(t->gameObject()->activeInHierarchy(), on);
        }
    }
    b->SetActive(true);
    g_log.clear();
    rt.step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Start", "b1.Start", "b2.Start", "a", "a1", "a2", "b", "b1", "b2"}));
}

TEST_F(Activation, ADeepHierarchyFollowsItsRootAndKeepsAnOwnSwitchOff) {
    // A chain 64 deep; the object at depth 40 is switched off on its own.
    GameObject* root = GameObject::Create("root");
    std::vector<GameObject*> chain{root};
    for (int i = 1; i < 64; ++i) {
        GameObject* g = GameObject::Create("link" + std::to_string(i), chain.back());
        g->AddComponent<Tracer>("link");
        chain.push_back(g);
    }
    chain[40]->SetActive(false);
    rt.step(0.02f);
    EXPECT_EQ(rt.passSize(Behaviour::kUpdate), 39u);
    for (bool on : {false, true, false, true}) {
        root->SetActive(on);
        for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i]->activeInHierarchy(), on && i < 40) << "depth " << i;
        EXPECT_EQ(rt.passSize(Behaviour::kUpdate), on ? 39u : 0u);
    }
    chain[40]->SetActive(true);
    EXPECT_TRUE(chain.back()->activeInHierarchy());
    EXPECT_EQ(rt.passSize(Behaviour::kUpdate), 63u);
}

TEST_F(Activation, ObjectsThatGoAndComeBackKeepTheirPlaceInTheFrame) {
    // Few switches at a time (placed one by one) and many at once (the lists
    // made again in one sweep), round after round, then a few again. Seven
    // steps apart modulo 300 picks distinct objects.
    struct Case {
        int switched;
    };
    const Case cases[] = {{3}, {200}, {3}, {150}, {1}};
    std::vector<GameObject*> cars;
    for (int i = 0; i < 300; ++i) {
        GameObject* g = GameObject::Create("car");
        g->AddComponent<Tracer>(std::to_string(i));
        cars.push_back(g);
    }
    rt.step(0.02f);
    for (const Case& c : cases) {
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < c.switched; ++i) cars[std::size_t(i * 7 % 300)]->SetActive(false);
            rt.step(0.02f);
            EXPECT_EQ(rt.passSize(Behaviour::kUpdate), std::size_t(300 - c.switched)) << c.switched;
            for (int i = 0; i < c.switched; ++i) cars[std::size_t(i * 7 % 300)]->SetActive(true);
            g_log.clear();
            rt.step(0.02f);
            std::vector<std::string> updates;
            for (const std::string& e : g_log)
                if (e.find('.') == std::string::npos) updates.push_back(e);
            ASSERT_EQ(updates.size(), 300u) << c.switched;
            for (std::size_t i = 0; i < updates.size(); ++i) EXPECT_EQ(updates[i], std::to_string(i)) << c.switched;
        }
    }
}

TEST_F(Activation, SwitchedOnAndOffBeforeItsFirstFrameItStartsOnceWhenItStays) {
    GameObject* g = GameObject::Create("late");
    g->AddComponent<Tracer>("late");
    g->SetActive(false);
    g->SetActive(true);
    g->SetActive(false);
    rt.step(0.02f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "late.Start"), 0);
    g->SetActive(true);
    rt.step(0.02f);
    g->SetActive(false);
    g->SetActive(true);
    rt.step(0.02f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "late.Start"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "late"), 2);
}
