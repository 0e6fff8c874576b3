/*
 * Sets up the dispatcher's surroundings and gives tests short steps to drive them. The constructor
 * puts the shared state (Config, assets, screen, preferences, random seed) into a known condition,
 * and the destructor undoes the parts that would leak into later tests. build() then creates the
 * objects in one batch and runs a single frame; until it is called the scene pointers are null, so
 * it comes before the other helpers. From there a test moves time with frames() or seconds(), or
 * forces an offer with offerNow(), and reads the result from the components or from Config.
 */
#pragma once
// The dispatcher with what it talks to and nothing more: a hand-made offer
// panel, the suspect pointer, the mission lifecycle on "Missions", a stand-in
// player car, the calls below "Patrol" and, when asked, live traffic on a small
// street grid with the game's traffic cars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/trafficcars/TrafficCarAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/traffic/ArrestBeacon.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficManager.h"
#include "packages/traffic/LaneGraphBuilder.h"
#include "tests/engine/prefs/TempDir.h"

namespace dispatch_test {

using Type = Config::MissionType;
using Status = Config::ArrestStatusType;

// One row of a test's call list, which build() copies into a OneRMission. The id serves both as
// the mission's ID and in its object name, so 3 becomes "M3"; the order list given to build()
// refers to calls by ID.
struct Call {
    int id;
    Type type;
    eng::Vec3 at{0, 0, 0};
    float timeleft = 60;
    std::string message = "请前往现场";
    int coins = 500;
};

// A 6 x 6 grid of two-way streets, 120 m blocks, centred on the origin.
inline const traffic::LaneGraph& streetGrid() {
    // Built on first use and kept for the whole process, so the address handed to TrafficManager
    // stays valid from test to test.
    static const traffic::LaneGraph graph = [] {
        traffic::RoadGraphInput in;
        const int n = 6;
        // Nodes go in row by row, which makes node (x, z) number z * n + x. The edges below rely
        // on that numbering, so the loop order must not change.
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) in.nodes.push_back({{x * 120.f - 300.f, 0, z * 120.f - 300.f}});
        // Each node links only to its next neighbour in x and in z, so a street is entered once: 2
        // * 6 * 5 = 60 edges. The corner x = 5, z = 0 adds just 5 to 11.
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                if (x + 1 < n) in.edges.push_back({z * n + x, z * n + x + 1});
                if (z + 1 < n) in.edges.push_back({z * n + x, (z + 1) * n + x});
            }
        return traffic::buildLaneGraph(in);
    }();
    return graph;
}

// The offer panel's parts, as the scene hands them to CanvasMission.
inline CanvasMission* buildPanel() {
    eng::GameObject* root = eng::GameObject::Create("PanelCanvas");
    root->AddComponent<eng::ui::Canvas>();
    eng::GameObject* panelObject = eng::GameObject::Create("CanvasMission", root);
    panelObject->AddComponent<eng::ui::RectTransform>()->stretchToParent();
    auto* panel = panelObject->AddComponent<CanvasMission>();
    auto text = [&](const char* name, eng::GameObject* parent) {
        eng::GameObject* g = eng::GameObject::Create(name, parent);
        g->AddComponent<eng::ui::RectTransform>();
        return g->AddComponent<eng::ui::Text>();
    };
    panel->FreeFlight = eng::GameObject::Create("FreeFlight", panelObject);
    panel->TotalCoin = text("TotalCoin", panel->FreeFlight.get());
    eng::GameObject* call = eng::GameObject::Create("Instruction", panelObject);
    panel->Instruction = call;
    panel->call911Title = text("Title", call);
    panel->call911Explication = text("Message", call);
    panel->call911AnalyseData = text("Analyse", call);
    panel->call911CashPrice = text("Reward", call);
    eng::GameObject* progress = eng::GameObject::Create("Progress", call);
    panel->Progress = progress;
    eng::GameObject* bar = eng::GameObject::Create("Bar", progress);
    bar->AddComponent<eng::ui::RectTransform>();
    panel->ProgresseBar = bar->AddComponent<eng::ui::Image>();
    panel->btAccept = eng::GameObject::Create("BtAccept", call);
    panel->txtAccept = text("Caption", panel->btAccept.get());
    panel->btRefuse = eng::GameObject::Create("BtRefuse", call);
    // Synthesised once and shared by the panels of later tests.
    static const auto typing = eng::synthTypewriterTick();
    auto* source = panelObject->AddComponent<eng::AudioSource>();
    source->clip = typing;
    source->loop = true;
    // With loop on and no automatic start, the source is silent until the panel plays it and then
    // sounds until it is stopped, which is what the typewriter test listens for.
    source->playOnAwake = false;
    panel->audioTypeWriter = source;
    return panel;
}

inline ArrestBeacon* buildPointer() {
    eng::GameObject* root = eng::GameObject::Create("PointerCanvas");
    auto* canvas = root->AddComponent<eng::ui::Canvas>();
    canvas->referenceResolution = {1920, 1080};
    // Matching the height alone makes the scale 720 / 1080 = 2/3 on the 720-line test screen,
    // whatever its width, so 150 canvas units cover 100 pixels.
    canvas->matchWidthOrHeight = 1;
    eng::GameObject* g = eng::GameObject::Create(ArrestBeacon::kObjectName, root);
    auto* rt = g->AddComponent<eng::ui::RectTransform>();
    rt->sizeDelta = {ArrestBeacon::kPointerSize, ArrestBeacon::kPointerSize};
    g->AddComponent<eng::ui::Image>();
    auto* pointer = g->AddComponent<ArrestBeacon>();
    // One sprite for each alertStatus: 0 left, 1 in view, 2 right. The status is used as the
    // index, so there must be three.
    for (int i = 0; i < 3; ++i) pointer->alertSpriteStatus.push_back(std::make_shared<eng::ui::Sprite>());
    pointer->canvas = canvas;
    // Starts inactive, once its fields are filled; Show(true) with a target set brings it up.
    g->SetActive(false);
    return pointer;
}

class DispatchFixture : public ::testing::Test {
protected:
    // On the grid's first column, 50 m into the block that runs from z = -300 to -180.
    inline static const eng::Vec3 kPlayerStart{-300, 0.5f, -250};

    DispatchFixture() {
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
        eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(dir.path / "profile.db");
        // A fixed seed makes random choices repeat from run to run.
        eng::Random::global().setSeed(17);
        rt.addModule(&world);
    }
    ~DispatchFixture() override {
        // The time scale is global, so a test that changed it must not slow or stop the next one.
        eng::Time::setTimeScale(1);
        // Closed here because the body runs before dir is destroyed, while the folder holding
        // profile.db still exists.
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }

    // Builds the scene; `trafficCars` > 0 adds that much live traffic around the player.
    void build(const std::vector<Call>& calls, std::vector<int> order, int trafficCars = 0) {
        // The constructor cleared the asset registry, so the cars are registered again for each
        // test that wants traffic, before TrafficManager gets their paths.
        if (trafficCars > 0) content::registerTrafficCarAssets();
        {
            // The batch ends with this block, so the whole scene is wired before the first frame
            // runs.
            eng::Runtime::Batch batch;
            eng::GameObject* ground = eng::GameObject::Create("Ground");
            ground->layer = 9;
            // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, the height of
            // the streets.
            ground->transform().setPosition({0, -0.5f, 0});
            ground->AddComponent<eng::BoxCollider>()->setSize({2000, 1, 2000});
            // The player on the street x = -300, looking north (+z), the camera behind it.
            player = eng::GameObject::Create("Player");
            player->tag = "Player";
            player->transform().setPosition(kPlayerStart);
            eng::GameObject* cam = eng::GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->transform().setPosition(kPlayerStart + eng::Vec3(0, 3, -8));
            cam->AddComponent<eng::Camera>();
            panel = buildPanel();
            pointer = buildPointer();
            lifecycle = eng::GameObject::Create("Missions")->AddComponent<ManageMission>();
            // Without traffic the member stays null, so tests that pass 0 cars must not call
            // waitForTraffic().
            if (trafficCars > 0) {
                traffic = eng::GameObject::Create("TrafficCarsContainer")->AddComponent<TrafficManager>();
                traffic->lanes = &streetGrid();
                traffic->carAssets = content::trafficCarAssetPaths();
                traffic->settings.carCount = trafficCars;
            }
            eng::GameObject* root = eng::GameObject::Create("Patrol");
            for (const Call& c : calls) {
                eng::GameObject* g = eng::GameObject::Create("M" + std::to_string(c.id), root);
                g->transform().setPosition(c.at);
                auto* m = g->AddComponent<OneRMission>();
                m->ID = c.id;
                m->Type = c.type;
                m->Titre911 = "呼叫 " + std::to_string(c.id);
                m->Message911 = c.message;
                m->Timeleft = c.timeleft;
                m->DefaultCoin = c.coins;
            }
            // Added after its calls exist as children with their IDs filled in.
            patrol = root->AddComponent<Patrolia>();
            patrol->MissionOrderID = std::move(order);
            // Causes and beacon materials are parallel lists: entry i of one belongs to entry i of
            // the other, so keep their lengths equal.
            patrol->ArrestCause = {"超速", "闯红灯"};
            patrol->matArrestBeacon = {eng::Material::create("cause 0"), eng::Material::create("cause 1")};
            begin = addSource(root, "Begin");
            end = addSource(root, "End");
            patrol->InstructionBegin = begin;
            patrol->InstructionEnd = end;
        }
        frames(1);  // the lifecycle's first placement: car placed, free driving
    }

    eng::AudioSource* addSource(eng::GameObject* parent, const char* name) {
        static const auto clip = eng::synthClick();
        auto* s = eng::GameObject::Create(name, parent)->AddComponent<eng::AudioSource>();
        s->clip = clip;
        // Nothing sounds by itself, so a playing source means that something started it.
        s->playOnAwake = false;
        return s;
    }

    void frames(int n, float dt = 1.f / 60.f) { rt.runFrames(n, dt); }
    // Adding 0.5 rounds to the nearest frame count. Plain truncation could lose a frame when the
    // division lands just under a whole number, such as 119.999 for 2 s at 60 frames a second.
    void seconds(float s, float dt = 1.f / 60.f) { frames(int(s / dt + 0.5f), dt); }

    // Lets the countdown run out at once and steps the frame that makes the offer.
    void offerNow() {
        // Less than one default frame of 1/60 s, so a single frame uses it up.
        patrol->TimeBeforeMission = 0.001f;
        frames(1);
    }
    // Waits until the traffic has at least `n` live cars.
    void waitForTraffic(std::size_t n) {
        // Gives up after 600 frames. The ASSERT below then fails, but it returns only from this
        // helper and the calling test carries on.
        for (int i = 0; i < 600 && traffic->liveCars().size() < n; ++i) frames(1, eng::Time::fixedDeltaTime);
        ASSERT_GE(traffic->liveCars().size(), n);
    }
    OneRMission* offered() const { return Config::currentRMISSION.get(); }
    // Writes both codes straight into Config, so a test can start from a given state without
    // playing through the steps before it.
    void setCodes(int step, int missionStep) {
        Config::Step = step;
        Config::MissionStep = missionStep;
    }

    // Declared first and so destroyed last, after the runtime and everything else that might use
    // the profile folder.
    TempDir dir;
    eng::Runtime rt;
    eng::PhysicsWorld world;
    Patrolia* patrol = nullptr;
    CanvasMission* panel = nullptr;
    ArrestBeacon* pointer = nullptr;
    ManageMission* lifecycle = nullptr;
    TrafficManager* traffic = nullptr;
    eng::GameObject* player = nullptr;
    eng::AudioSource* begin = nullptr;
    eng::AudioSource* end = nullptr;
};

}  // namespace dispatch_test
