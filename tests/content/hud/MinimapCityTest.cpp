// The minimap in the city as a player meets it: a tap on the map button opens
// the whole-city map with one numbered marker per call place the dispatcher
// can offer, and the map goes away for an offer and a running mission and
// comes back when the mission is over.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../../engine/prefs/TempDir.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/missions/StartMission.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/MapGui.h"

using eng::GameObject;

namespace {

int timesDrawn(const std::shared_ptr<const eng::Texture>& texture) {
    int quads = 0;
    for (const eng::DrawCmd2D& cmd : eng::frameOverlay().commands)
        if (texture && cmd.texture == texture) quads += int(cmd.indexCount / 6);
    return quads;
}

class CityMinimap : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(dir.path / "profile.db");
        rt.addModule(&physics);
        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
        frames(30);
        if (GameObject* button = GameObject::Find("MapButton")) {
            map = button->GetComponent<MapGui>();
            buttonRect = button->GetComponent<GuiButtonRect>()->myRect;
        }
        dispatcher = Config::mySkidvane.get();
        missions = Config::myMissionManager.get();
    }
    void TearDown() override {
        eng::Time::setTimeScale(1);
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }
    void frames(int n) { rt.runFrames(n, 1.f / 60); }
    // A click on the map button, as the keyboard-and-mouse source reads it (touch rectangle, origin bottom-left).
    void tapMap() {
        const eng::Vec2 at = buttonRect.center();
        inject.pressMouseButton(0, at);
        frames(1);
        inject.releaseMouseButton(0, at);
    }
    // The dispatcher's next call is the first go-to call of its order.
    const OneRMission* offerGoTo() {
        for (std::size_t k = 0; k < dispatcher->MissionOrderID.size(); ++k) {
            const OneRMission* m = dispatcher->GetMissionFromID(dispatcher->MissionOrderID[k]);
            if (m && m->Type != Config::MissionType::GoA) continue;
            profile::Set(profile::currentMission, int(k));
            dispatcher->LaunchInstruction(-1);
            return m;
        }
        return nullptr;
    }

    TempDir dir;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    eng::InputSystem input;
    eng::InputInjector inject{input};
    eng::UiSystem ui;
    MapGui* map = nullptr;
    eng::Rect buttonRect;
    Patrolia* dispatcher = nullptr;
    ManageMission* missions = nullptr;
};

}  // namespace

TEST_F(CityMinimap, ATapOpensTheWholeCityWithOneNumberedMarkerPerCallPlace) {
    ASSERT_TRUE(map && dispatcher);
    ASSERT_TRUE(map->txtMap && map->txtPlayer && map->txtLevel) << "the city's pictures are fitted";
    EXPECT_EQ(map->txtMap->width(), map->txtMap->height());
    EXPECT_EQ(timesDrawn(map->txtMap), 1) << "the small map shows from the start";

    // Every place marker is one of the dispatcher's calls, at that call's place, with its number.
    std::map<int, const OneRMission*> calls;
    for (const auto& ref : dispatcher->allMissions)
        if (const OneRMission* m = ref.get()) calls[m->ID] = m;
    std::set<int> numbers;
    int placedCalls = 0;
    for (const auto& [id, m] : calls)
        if (m->Type != Config::MissionType::Arrest) ++placedCalls;  // arrests happen wherever the suspect drives
    ASSERT_GT(placedCalls, 0);
    ASSERT_EQ(int(map->allLevelPositions.size()), placedCalls);
    for (const auto& ref : map->allLevelPositions) {
        const StartMission* marker = ref.get();
        ASSERT_TRUE(marker);
        EXPECT_TRUE(numbers.insert(marker->ID).second) << "number " << marker->ID << " twice";
        ASSERT_TRUE(calls.count(marker->ID)) << marker->ID;
        const eng::Vec3 a = marker->transform().position(), b = calls[marker->ID]->transform().position();
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }

    Config::Step = Config::stepInGame;
    tapMap();
    frames(6);  // a tenth of a second at 60 frames a second
    ASSERT_EQ(map->Step, MapGui::kWhole) << "whole within 0.1 s of the tap";
    EXPECT_EQ(timesDrawn(map->txtLevel), placedCalls);
    EXPECT_EQ(timesDrawn(map->txtPlayer), 1);
    tapMap();
    frames(7);
    EXPECT_EQ(map->Step, MapGui::kSmall) << "the next tap shrinks it back";
    EXPECT_EQ(timesDrawn(map->txtLevel), 0);
}

TEST_F(CityMinimap, TheMapGoesAwayForAnOfferAndAMissionAndComesBackAfter) {
    ASSERT_TRUE(map && dispatcher && missions);
    Config::Step = Config::stepInGame;
    ASSERT_TRUE(offerGoTo());
    ASSERT_TRUE(dispatcher->offerOpen());
    frames(1);
    EXPECT_FALSE(map->isActive);
    EXPECT_EQ(timesDrawn(map->txtMap), 0) << "hidden under the offer";
    tapMap();
    frames(7);
    EXPECT_EQ(map->Step, MapGui::kSmall) << "a tap cannot open it meanwhile";

    dispatcher->OnClickAcceptMission();
    frames(70);  // the loading dialog
    missions->onClickLaunchMission();
    frames(2);
    ASSERT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_FALSE(map->isActive);
    EXPECT_EQ(timesDrawn(map->txtMap), 0) << "no map while the mission runs";

    missions->onClickAbortMission();  // the pause menu's abort ends it as any end does
    frames(2);
    ASSERT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(map->isActive);
    EXPECT_EQ(timesDrawn(map->txtMap), 1) << "back once the mission is over";
}
