// The city's patrol calls as content: every call type present at a real
// place, an order that mixes them, times a car can make, and the dispatcher
// and its map markers as the scene builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/freeflight/CityLayoutCache.h"
#include "content/missions/MissionAssets.h"
#include "content/missions/PatrolBuilder.h"
#include "content/missions/PatrolCalls.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Image.h"
#include "game/core/Config.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/missions/StartMission.h"

namespace {

using Type = Config::MissionType;

// Handed on by reference, so the tests and the expected values they work out read one layout
// without copying it.
const city::CityLayout& city() { return content::cityLayout(); }

// Walks the call list once, checking each call by the rules of its type while collecting counts
// per type and the set of ids; the checks after the loop then judge the list as a whole.
TEST(PatrolCalls, EveryTypeIsThereWithItsTextsRewardAndPlace) {
    const auto calls = content::patrolCalls(city());
    std::map<Type, int> byType;
    std::set<int> ids;
    for (const content::PatrolCall& c : calls) {
        ++byType[c.type];
        ids.insert(c.id);
        const std::string what = "call " + std::to_string(c.id);
        EXPECT_FALSE(c.title.empty()) << what;
        EXPECT_FALSE(c.objective.empty()) << what;
        // An arrest has no fixed place, so its position, message and coins go unchecked here; the
        // other types must have all three.
        if (c.type == Type::Arrest) {
            EXPECT_GT(c.timeleft, 60.f) << what;  // time to catch up with a car that flees
            EXPECT_TRUE(c.traffic) << what;       // the suspect is traffic
            EXPECT_FALSE(c.onMap) << what;
        } else {
            EXPECT_FALSE(c.message.empty()) << what;
            EXPECT_GE(c.coins, 300) << what;
            EXPECT_LE(c.coins, 1200) << what;
            EXPECT_TRUE(c.onMap) << what;
            // The larger of the two axis distances is compared, which makes the limit a square
            // around the origin: a call at x = -300, z = 200 counts as 300.
            EXPECT_LT(std::max(std::abs(c.position.x), std::abs(c.position.z)), city().boundaryHalfSize) << what;
        }
        // These two types must carry their own time limit. Go-to and escort calls may leave it at
        // zero without failing here.
        if (c.type == Type::ReachSpeed || c.type == Type::Checkpoint) {
            EXPECT_GT(c.timeleft, 0.f) << what;
        }
    }
    // A set drops duplicates, so equal sizes mean unique ids. With the lowest at 1 and the highest
    // at the call count, the ids run without a gap: 20 calls must use exactly 1 to 20.
    EXPECT_EQ(ids.size(), calls.size());
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), int(calls.size()));
    for (Type t : {Type::Arrest, Type::GoA, Type::Escort, Type::Checkpoint, Type::ReachSpeed})
        EXPECT_GT(byType[t], 0) << "type " << int(t);
    // Go-to calls are capped at six: nine targets in the layout give six calls, four targets give
    // four.
    EXPECT_EQ(byType[Type::GoA], int(std::min<std::size_t>(6, city().places.goToTargets.size())));
    EXPECT_EQ(byType[Type::Checkpoint], int(city().places.coneCourses.size()));
}

TEST(PatrolCalls, TheOrderMixesAllTypesEarlyAndOffersEveryCall) {
    const auto calls = content::patrolCalls(city());
    const auto order = content::patrolOrder(calls);
    std::map<int, Type> typeOf;
    for (const auto& c : calls) typeOf[c.id] = c.type;
    // Only presence is required, so an id may appear in the order more than once.
    for (const auto& c : calls) EXPECT_NE(std::find(order.begin(), order.end(), c.id), order.end()) << c.id;
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(typeOf[order.front()], Type::Arrest);
    std::set<Type> early;
    // The set keeps one entry per type, so its size is the number of different types among the
    // first twelve entries, or among all of them if the order is shorter.
    for (std::size_t i = 0; i < order.size() && i < 12; ++i) early.insert(typeOf[order[i]]);
    EXPECT_EQ(early.size(), 5u) << "every type within the first dozen calls";
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_FALSE(typeOf[order[i]] == Type::Arrest && typeOf[order[i - 1]] == Type::Arrest) << "two arrests in a row at " << i;
}

TEST(PatrolCalls, GoToCallsSpreadOverTheCityNearAndFar) {
    std::vector<eng::Vec3> places;
    for (const auto& c : content::patrolCalls(city()))
        if (c.type == Type::GoA) places.push_back(c.position);
    ASSERT_GE(places.size(), 3u);
    // The start values lie outside the expected range, so the first place replaces both.
    float nearest = 1e9f, farthest = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const float fromCentre = glm::length(places[i] - city().cityCenter);
        nearest = std::min(nearest, fromCentre);
        farthest = std::max(farthest, fromCentre);
        // Comparing only with earlier places covers each pair once, 15 pairs for six places. The
        // length includes the height difference.
        for (std::size_t j = 0; j < i; ++j) EXPECT_GT(glm::length(places[i] - places[j]), 150.f) << i << " and " << j;
    }
    // A short call downtown and long ones out to the suburbs: from 20 s up to about a minute and a half.
    EXPECT_LT(Patrolia::GoToTime(nearest), 40.f);
    EXPECT_GT(Patrolia::GoToTime(farthest), 50.f);
    // The way from the start to the centre plus the way from there to the farthest place is never
    // shorter than the direct line, so this tests a pessimistic distance: 500 and 2000 count as
    // 2500.
    EXPECT_LT(Patrolia::GoToTime(glm::length(city().defaultStart - city().cityCenter) + farthest), 240.f);
}

TEST(PatrolCalls, CausesAreDistinctWithOneBeaconColourEach) {
    const auto& causes = content::arrestCauses();
    ASSERT_GE(causes.size(), 3u);
    std::set<std::string> texts;
    for (const auto& c : causes) {
        EXPECT_FALSE(std::string(c.text).empty());
        texts.insert(c.text);
        // One strong channel is enough: pure red passes, a mid grey of 0.5 in all three does not.
        EXPECT_GT(std::max({c.beacon.r, c.beacon.g, c.beacon.b}), 0.8f) << c.text << ": a beacon glows";
    }
    // The texts are stored as strings and so compared by content; two causes with the same wording
    // would make the set smaller.
    EXPECT_EQ(texts.size(), causes.size());
}

// Builds only the dispatcher and its markers in an empty runtime, without loading the city scene.
// Config is global state, so it is reset both before the build and after each test.
class PatrolScene : public ::testing::Test {
protected:
    PatrolScene() {
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
        eng::Runtime::Batch batch;
        // Must exist before buildPatrol, which receives only the layout; the marker test looks for
        // the markers beneath this object.
        missions = eng::GameObject::Create("Missions");
        content::buildPatrol(city());
    }
    ~PatrolScene() override { Config::ResetToInitialValues(); }
    // As a member it is constructed before the constructor body creates objects, and it is still
    // alive while the destructor body resets Config.
    eng::Runtime rt;
    eng::GameObject* missions = nullptr;
};

TEST_F(PatrolScene, TheDispatcherHoldsEveryCallTheOrderAndTheCauses) {
    // Worked out afresh and compared with what the fixture built, so patrolCalls has to return the
    // same list each time for the same layout.
    const auto calls = content::patrolCalls(city());
    eng::GameObject* root = eng::GameObject::Find(content::kPatrolObject);
    ASSERT_NE(root, nullptr);
    Patrolia* patrol = root->GetComponent<Patrolia>();
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(Config::mySkidvane.get(), patrol);
    ASSERT_EQ(patrol->allMissions.size(), calls.size());
    EXPECT_EQ(patrol->MissionOrderID, content::patrolOrder(calls));
    EXPECT_FALSE(patrol->ArrestCause.empty());
    EXPECT_EQ(patrol->ArrestCause.size(), patrol->matArrestBeacon.size());
    EXPECT_TRUE(patrol->InstructionBegin);
    EXPECT_TRUE(patrol->InstructionEnd);
    for (const content::PatrolCall& c : calls) {
        OneRMission* m = patrol->GetMissionFromID(c.id);
        ASSERT_EQ(m->ID, c.id);
        EXPECT_EQ(m->Type, c.type);
        EXPECT_EQ(m->PrefabID, c.prefab);
        // Each kind of call reaches the scenarios of its own number range.
        const struct { Config::MissionType type; int first, last; } ranges[] = {
            {Config::MissionType::Arrest, content::kArrestScenario, content::kArrestScenario},
            {Config::MissionType::GoA, content::kGoToScenarios, content::kGoToScenarios + 9},
            {Config::MissionType::Escort, content::kEscortScenarios, content::kEscortScenarios + 9},
            {Config::MissionType::Checkpoint, content::kConeScenarios, content::kConeScenarios + 9},
            {Config::MissionType::ReachSpeed, content::kSpeedScenarios, content::kSpeedScenarios + 9},
        };
        // Both ends are inclusive. An arrest must use exactly one scenario number, the other types
        // one of ten, from the first to the first plus 9.
        for (const auto& r : ranges)
            if (r.type == c.type) {
                EXPECT_GE(c.prefab, r.first) << c.id;
                EXPECT_LE(c.prefab, r.last) << c.id;
            }
        EXPECT_EQ(m->Titre911, c.title);
        EXPECT_LT(glm::length(m->transform().position() - c.position), 0.01f);
        // Grouped by type, as the dispatcher may find them at any depth.
        auto* group = m->gameObject()->transform().parent()->gameObject()->GetComponent<OneTypeMission>();
        ASSERT_NE(group, nullptr) << c.id;
        EXPECT_EQ(group->Type, c.type);
    }
}

TEST_F(PatrolScene, OneMapMarkerBelowMissionsPerCallPlace) {
    std::map<int, const content::PatrolCall*> placed;
    // Kept in a local because placed stores pointers into it; a temporary list would leave them
    // dangling after the loop.
    const auto calls = content::patrolCalls(city());
    for (const auto& c : calls)
        if (c.onMap) placed[c.id] = &c;
    const auto markers = missions->GetComponentsInChildren<StartMission>(true);
    ASSERT_EQ(markers.size(), placed.size());
    for (StartMission* m : markers) {
        // Checked first because looking up an unknown id with [] would insert a null pointer,
        // which the next line would dereference.
        ASSERT_TRUE(placed.count(m->ID)) << m->ID;
        EXPECT_LT(glm::length(m->transform().position() - placed[m->ID]->position), 0.01f) << m->ID;
        EXPECT_EQ(m->Desc, placed[m->ID]->title);
    }
}

TEST(MissionAssets, TheFadeGoesBlackAndRemovesItself) {
    Config::ResetToInitialValues();
    eng::Assets::clearAll();
    eng::Runtime rt;
    content::registerMissionAssets();
    auto prefab = eng::Assets::LoadPrefab(content::kFadeAsset);
    ASSERT_NE(prefab, nullptr);
    eng::GameObject* fade = eng::Instantiate(*prefab);
    // The reference turns false once the object is gone, which a raw pointer could not show.
    eng::Ref<eng::GameObject> alive(fade);
    auto* black = fade->GetComponentInChildren<eng::ui::Image>();
    ASSERT_NE(black, nullptr);
    EXPECT_FALSE(black->raycastTarget);
    rt.runFrames(1, 1.f / 60);
    EXPECT_LT(black->color.a, 0.1f);
    rt.runFrames(39, 1.f / 60);  // 0.67 s
    EXPECT_FLOAT_EQ(black->color.a, 1.f);
    EXPECT_TRUE(alive);
    rt.runFrames(30, 1.f / 60);  // 1.17 s: past the dialog that follows an acceptance
    // Only the reference is consulted now; the image belonged to the removed object and must not
    // be read any more.
    EXPECT_FALSE(alive);
}

}  // namespace
