// The mission assets as data: one per place of the city, nothing standing in a
// building, under water or (for a course) on the grass, and every course's
// finish held shut until its last ring. The checks themselves are shown to
// catch a misplaced piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/city/PlacePlanner.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/scenarios/ScenarioAssets.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/missions/scenarios/CheckMain.h"
#include "game/missions/scenarios/CheckWarn.h"
#include "game/missions/scenarios/ConeTouched.h"
#include "game/missions/scenarios/EndMission.h"
#include "game/missions/scenarios/GoAMain.h"
#include "game/missions/scenarios/ReachSpeed.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/missions/scenarios/RadarNeedle.h"
#include "game/ui/Clignote.h"

namespace {

const city::CityLayout& city() { return content::cityLayout(); }
// Planned once from the cached city and shared by the tests as const. A test that wants to spoil a
// plan must copy it first.
const content::ScenarioPlans& plans() {
    static const content::ScenarioPlans p = content::planScenarios(city());
    return p;
}

// Both strings must occur in the same fault. A fault that names the right asset for another
// reason, or the right reason on another asset, does not count.
bool anyFaultSays(const std::vector<std::string>& faults, const std::string& asset, const std::string& words) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
        return f.find(asset) != std::string::npos && f.find(words) != std::string::npos;
    });
}

TEST(ScenarioAssets, EveryMissionPlaceOfTheCityHasItsAsset) {
    // The registry is shared state, so it is emptied before and after. Without the first call,
    // assets left by an earlier test could satisfy the checks below.
    eng::Assets::clearAll();
    content::registerScenarioAssets();
    const auto& places = city().places;
    ASSERT_FALSE(places.goToTargets.empty());
    ASSERT_FALSE(places.coneCourses.empty());
    ASSERT_FALSE(places.speedStraights.empty());
    struct Kind {
        const char* what;
        std::size_t count;
        int base;
    } kinds[] = {
        {"go-to", places.goToTargets.size(), content::kGoToAssetBase},
        {"cone course", places.coneCourses.size(), content::kConeCourseAssetBase},
        {"reach-speed", places.speedStraights.size(), content::kSpeedAssetBase},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        // Numbers of one kind never run into the next kind's (go-to 10.., escort 20.., course 30.., speed 40..).
        const std::size_t made = std::min<std::size_t>(k.count, content::kAssetsPerKind);
        for (std::size_t i = 0; i < made; ++i)
            EXPECT_TRUE(eng::Assets::exists(content::scenarioAssetPath(k.base + int(i)))) << i;
        // The number after the last must be free. With four cone courses, 30 to 33 must exist and
        // 34 must not, which catches an asset registered without a place.
        EXPECT_FALSE(eng::Assets::exists(content::scenarioAssetPath(k.base + int(made))));
    }
    eng::Assets::clearAll();
}

TEST(ScenarioAssets, NoPieceStandsInABuildingLiesUnderWaterOrSitsOnTheGrass) {
    const auto faults = content::placementFaults(city(), plans());
    // Each fault becomes its own failure, so one run lists them all, and none at all passes the
    // test.
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(ScenarioAssets, ThePlacementCheckFindsAMisplacedPiece) {
    const city::Building& building = city().scenery.buildings.front();
    const eng::Vec3 inBuilding = building.footprint.center;
    const float riverX = 100.f;
    const eng::Vec3 inRiver{riverX, city().river.surfaceHeight - 1.f, city().river.centerZ(riverX)};
    // A grass cell out in the suburbs, clear of buildings.
    eng::Vec3 onGrass{};
    // Walks along one line in 13 m steps until a point is found. The zero vector means none yet,
    // and no found point can equal it because z is -1100 throughout.
    for (float x = -1100.f; x < 1100.f && onGrass == eng::Vec3{}; x += 13.f) {
        const eng::Vec3 p{x, 0, -1100.f};
        if (city().terrain.surfaceAt(p.x, p.z) == city::SurfaceLayer::Grass && !city::insideBuilding(city().scenery, p, 2.f))
            onGrass = p;
    }
    ASSERT_EQ(city().terrain.surfaceAt(onGrass.x, onGrass.z), city::SurfaceLayer::Grass);

    struct Row {
        const char* piece;
        std::function<int(content::ScenarioPlans&)> misplace;  // returns the asset number it spoiled
        const char* says;
    };
    // The rows index straight into the plans, so the city must offer at least two go-to targets
    // and a first course with three cones or more. Each row names the words its fault must
    // contain.
    const Row rows[] = {
        {"go-to destination in a building",
         [&](content::ScenarioPlans& p) { p.goTo[0].destination = inBuilding; return p.goTo[0].prefabId; }, "stands in a building"},
        {"go-to destination in the river",
         [&](content::ScenarioPlans& p) { p.goTo[1].destination = inRiver; return p.goTo[1].prefabId; }, "lies under water"},
        {"cone in a building",
         [&](content::ScenarioPlans& p) { p.courses[0].cones[2] = inBuilding; return p.courses[0].prefabId; }, "stands in a building"},
        {"checkpoint on the grass",
         [&](content::ScenarioPlans& p) { p.courses[0].gates[0].position = onGrass; return p.courses[0].prefabId; }, "is on the grass"},
        {"course finish in the river",
         [&](content::ScenarioPlans& p) { p.courses[0].finish = inRiver; return p.courses[0].prefabId; }, "lies under water"},
        {"straight running through a building",
         [&](content::ScenarioPlans& p) { p.speeds[0].end = inBuilding; return p.speeds[0].prefabId; }, "stands in a building"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.piece);
        // A fresh copy for each row keeps one misplaced piece from showing up in the next row's
        // faults.
        content::ScenarioPlans spoiled = plans();
        const int asset = row.misplace(spoiled);
        const auto faults = content::placementFaults(city(), spoiled);
        // Other faults may come along with the wanted one; it is enough that one names the spoiled
        // asset with the expected words.
        EXPECT_TRUE(anyFaultSays(faults, content::scenarioAssetPath(asset), row.says)) << faults.size() << " faults";
    }
}

class BuiltAssets : public ::testing::Test {
protected:
    // Config holds static state, so it is reset on both sides of a test. As rt is a member, it
    // exists before this body runs and still exists while the destructor's body runs, so both
    // resets happen with a live runtime.
    BuiltAssets() { Config::ResetToInitialValues(); }
    ~BuiltAssets() override { Config::ResetToInitialValues(); }
    eng::Runtime rt;
};

TEST_F(BuiltAssets, EachAssetCarriesItsScriptPanelAndPieces) {
    for (const auto& g : plans().goTo) {
        eng::GameObject* root = content::buildGoToMission(g);
        auto* goa = root->GetComponentInChildren<GoAMain>(true);
        ASSERT_NE(goa, nullptr);
        EXPECT_EQ(goa->gameObject()->name, "Mission");
        ASSERT_NE(goa->Beacon, nullptr);
        EXPECT_LT(glm::length(goa->Beacon->position() - g.destination), 0.5f);
        EXPECT_TRUE(goa->arrival && goa->GoaUI && goa->GoaTimeleft && goa->GoaDistance && goa->GoaObjectif && goa->GoaRadar);
        // The destination's marker is lit as built, while a course's finish marker must start
        // unlit, since a go-to call has no rings to take first.
        EXPECT_NE(goa->arrival->GetComponent<Clignote>(), nullptr);
        EXPECT_TRUE(goa->arrival->GetComponent<Clignote>()->isWarning) << "the destination is armed from the start";
    }
    for (const auto& s : plans().speeds) {
        auto* rs = content::buildSpeedChallenge(s)->GetComponentInChildren<ReachSpeed>(true);
        ASSERT_NE(rs, nullptr);
        EXPECT_TRUE(rs->ReachSpeedUI && rs->SpeedTimeleft && rs->SpeedSpeed && rs->SpeedObjectif && rs->SpeedClampIndicateur &&
                    rs->SpeedIndicateur && rs->kmh250);
        EXPECT_FALSE(rs->kmh250->activeSelf());
        ASSERT_NE(rs->SpawnStart, nullptr);
    }
    for (const auto& c : plans().courses) {
        eng::GameObject* root = content::buildConeCourse(c);
        auto* course = root->GetComponentInChildren<CheckMain>(true);
        ASSERT_NE(course, nullptr);
        // The rings are chained in driving order.
        std::size_t n = 0;
        for (CheckWarn* w = course->firstCheck.get(); w && n <= c.gates.size(); w = w->nextCheck.get(), ++n)
            EXPECT_LT(glm::length(w->transform().position() - c.gates[n].position), 3.f) << "ring " << n;
        // Catches a chain that ends early, which the distance checks alone would miss: with six
        // gates and the link broken after the fourth ring, n is 4.
        EXPECT_EQ(n, c.gates.size());
        // Counts only the cones carrying the touch script, so a cone built without it shows up as
        // a shortfall.
        EXPECT_EQ(root->GetComponentsInChildren<ConeTouched>(true).size(), c.cones.size());
        EXPECT_NE(course->SpawnStart, nullptr);
    }
}

TEST_F(BuiltAssets, EveryCourseFinishStaysShutUntilTheLastRing) {
    for (const auto& c : plans().courses) {
        SCOPED_TRACE(content::scenarioAssetPath(c.prefabId));
        // The whole fault text is compared, so a failure prints what is wrong with the finish.
        EXPECT_EQ(content::courseFinishFault(content::buildConeCourse(c)), "");
    }
}

TEST_F(BuiltAssets, TheFinishCheckFindsAMarkerThatWouldLetThePlayerSkipTheRings) {
    struct Row {
        const char* spoil;
        std::function<void(CheckMain&, eng::GameObject& root)> apply;
        const char* says;
    };
    const Row rows[] = {
        {"marker on a cone instead of the finish",
         [](CheckMain& course, eng::GameObject& root) {
             // The misplaced marker starts unlit, as a proper one does, so its position is the
             // only thing wrong and the row cannot pass by way of the armed-finish fault.
             auto* cone = root.GetComponentInChildren<ConeTouched>(true);
             course.myEndWarn = cone->gameObject()->AddComponent<Clignote>();
             course.myEndWarn->isWarning = false;
         },
         "not on the finish volume"},
        {"no marker", [](CheckMain& course, eng::GameObject&) { course.myEndWarn = nullptr; }, "no finish marker"},
        {"marker blinking from the start", [](CheckMain& course, eng::GameObject&) { course.myEndWarn->isWarning = true; },
         "armed before the last ring"},
        {"no rings", [](CheckMain& course, eng::GameObject&) { course.firstCheck = nullptr; }, "no checkpoint ring"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.spoil);
        // Built anew because each row damages its course. The script is looked up from this root,
        // so courses left in the scene by earlier rows do not get in the way.
        eng::GameObject* root = content::buildConeCourse(plans().courses.front());
        CheckMain* course = root->GetComponentInChildren<CheckMain>(true);
        row.apply(*course, *root);
        EXPECT_NE(content::courseFinishFault(root).find(row.says), std::string::npos) << content::courseFinishFault(root);
    }
}

}  // namespace
