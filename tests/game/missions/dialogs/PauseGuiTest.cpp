// The pause menu: where it opens and where it refuses to, what closing
// restores, its labels and pictures, the settings it saves, and the restart
// button that exists only while a mission runs.
#include "DialogFixture.h"

#include "engine/audio/AudioListener.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/ManageGUI.h"

namespace dialog_test {
namespace {

class PauseMenu : public DialogScene {
public:
    PauseMenu() { dispatcher->TimeBeforeMission = 1e9f; }  // no call of its own during a test
    // Looked up by name on every call, so no pointer is kept that a scene reload would leave
    // dangling.
    ManageGUI* layout() const { return GameObject::Find("GuiControl")->GetComponent<ManageGUI>(); }
    // A missing image counts as not shown. Only the pad's own active flag is read, which lets the
    // tests ask which pad is chosen while the open menu hides the pads as a group.
    bool padShown(const eng::ui::Image* pad) const { return pad && pad->gameObject()->activeSelf(); }
};

TEST_F(PauseMenu, OpensOverDrivingAndRefusesOverEveryOtherScreen) {
    const struct {
        int step;
        bool opens;
        bool silences;  // pauses the audio without opening
    } cases[] = {
        {Config::stepRotation, true, false},
        {Config::stepInGame, true, false},
        {Config::stepInGameButNotReady, true, false},
        {Config::stepIntroCam, true, false},
        {Config::stepFin, false, true},
        {Config::stepFinFailed, false, true},
        {Config::stepLoadingMission, false, false},
        {Config::stepWinMission, false, false},
        {Config::stepRefuel, false, false},
        {Config::stepShowMissions, false, false},  // the rank panel holds the game itself
        {Config::stepPauseLowFps, false, false},   // so does the slow-frame dialog
    };
    for (const auto& c : cases) {
        // The step alone decides the outcome. A refused request must leave the step, the time
        // scale and the pads as they were; in the two end steps it still pauses the audio.
        Config::Step = c.step;
        pause->askForPause();
        EXPECT_EQ(shown(pause), c.opens) << c.step;
        EXPECT_EQ(Config::Step, c.opens ? Config::stepPause : c.step) << c.step;
        EXPECT_EQ(eng::Time::timeScale(), c.opens ? 0.f : 1.f) << c.step;
        EXPECT_EQ(eng::AudioListener::isPaused(), c.opens || c.silences) << c.step;
        EXPECT_EQ(shown(pads), !c.opens) << c.step;
        if (c.opens) {
            // LastStep holds the frozen step while Step itself says stepPause; closing needs it to
            // know where to return.
            EXPECT_EQ(Config::LastStep, c.step);
            EXPECT_FALSE(shown(drift)) << "the driving overlay hides under the menu";
            // The same call closes an open menu. Without it the next row would start with time
            // stopped and the menu still up.
            pause->askForPause();
        }
        // The stepFin and stepFinFailed rows pause the audio without a menu whose closing would
        // resume it, so it is resumed by hand; otherwise the stepLoadingMission row would find it
        // still paused.
        eng::AudioListener::setPause(false);
    }
}

// Four of the rows return to the step they came from. stepIntroCam is the exception and comes back
// as stepRotation.
TEST_F(PauseMenu, ClosingRestoresTheStepItFrozeAndAnIntroCameraRestartsAtZero) {
    const struct {
        int before, after;
        bool muted;
    } cases[] = {
        {Config::stepInGame, Config::stepInGame, false},
        {Config::stepInGameButNotReady, Config::stepInGameButNotReady, false},
        {Config::stepRotation, Config::stepRotation, false},
        {Config::stepIntroCam, Config::stepRotation, false},
        {Config::stepInGame, Config::stepInGame, true},
    };
    for (const auto& c : cases) {
        // Opening pauses the audio in every row, so the check after closing tells whether resuming
        // honours muteAll: the last row differs from the first only in this flag.
        Config::muteAll = c.muted;
        Config::Step = c.before;
        pause->askForPause();
        pause->onClick_Resume();
        EXPECT_EQ(Config::Step, c.after) << c.before;
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        EXPECT_EQ(eng::AudioListener::isPaused(), c.muted) << "muted stays silent";
        EXPECT_FALSE(shown(pause));
        EXPECT_FALSE(shown(canvas));
        EXPECT_TRUE(shown(pads));
        EXPECT_TRUE(shown(drift));
    }
}

TEST_F(PauseMenu, OpeningShowsTheSettingsInForceWithoutChangingThem) {
    // The slider position is (quality + 1) / 2: -1 gives 0, 0 gives 0.5 and 1 gives 1. The pad
    // mode picks the label, the one selected button picture and the pads: mode 0 shows neither the
    // wheel nor the right pad, mode 1 the right pad, mode 2 the wheel.
    const struct {
        int quality;
        float slider;
        const char* qualityLabel;
        int pad;
        const char* controlLabel;
        int button, wheel, gyro;  // 1 selected, 2 not
        bool wheelShown, rightPadShown;
        bool leftHand;
    } cases[] = {
        {-1, 0.f, "质量：低", 0, "控制： 陀螺仪", 2, 2, 1, false, false, true},
        {0, 0.5f, "质量：正常", 1, "控制 : 按钮", 1, 2, 2, false, true, false},
        {1, 1.f, "质量：高", 2, "控制：滚轮", 2, 1, 2, true, false, true},
    };
    for (const auto& c : cases) {
        Config::Quality = c.quality;
        Config::PadMode = c.pad;
        Config::leftHand = c.leftHand;
        Config::Step = Config::stepInGame;
        pause->askForPause();
        EXPECT_FLOAT_EQ(pause->sliderQuality->value(), c.slider) << c.quality;
        EXPECT_EQ(pause->textQuality->text, c.qualityLabel);
        EXPECT_EQ(pause->textControl->text, c.controlLabel);
        EXPECT_EQ(rankShown(pause->imgCtrlButton.get()), c.button) << c.pad;
        EXPECT_EQ(rankShown(pause->imgCtrlWheel.get()), c.wheel) << c.pad;
        EXPECT_EQ(rankShown(pause->imgCtrlGyro.get()), c.gyro) << c.pad;
        EXPECT_EQ(padShown(layout()->guiSteerPad.get()), c.wheelShown) << c.pad;
        EXPECT_EQ(padShown(layout()->guiRightPad.get()), c.rightPadShown) << c.pad;
        EXPECT_EQ(pause->optLefthand->isOn(), c.leftHand);
        EXPECT_EQ(profile::Get(profile::pad), c.pad) << "the mode is saved again";
        EXPECT_EQ(Config::Quality, c.quality) << "the slider's handler does not run";
        EXPECT_EQ(Config::leftHand, c.leftHand);
        // Closes the menu, since a second askForPause on an open one would not open it with the
        // next row's settings.
        pause->askForPause();
    }
    // Comparing Config is not enough: a handler run with slider 0.5 would write back the same
    // quality 0. The change counters and the absent "quality" key show that no handler ran at all.
    EXPECT_EQ(sliderChanges, 0);
    EXPECT_EQ(toggleChanges, 0);
    EXPECT_FALSE(eng::Prefs::HasKey("quality"));
}

// Both thirds belong to normal: 0.33 is low but 1/3 is normal, and 2/3 is normal but 0.67 is high.
// The object distance follows the level, 500 for low and normal and 550 for high.
TEST_F(PauseMenu, TheQualitySliderPicksALevelWithItsThirdsGoingToNormal) {
    const struct {
        float value;
        int quality;
        const char* label;
        float objectDistance;
    } cases[] = {
        {0.f, -1, "质量：低", 500},      {0.33f, -1, "质量：低", 500},  {1.f / 3.f, 0, "质量：正常", 500},
        {0.5f, 0, "质量：正常", 500},   {2.f / 3.f, 0, "质量：正常", 500}, {0.67f, 1, "质量：高", 550},
        {1.f, 1, "质量：高", 550},
    };
    Config::Step = Config::stepInGame;
    pause->askForPause();
    for (const auto& c : cases) {
        // Moved silently, so the handler's results checked below come from setValue and not from
        // this preparation.
        pause->sliderQuality->SetValueWithoutNotify(c.value == 0.5f ? 0.4f : 0.5f);  // so the value below changes
        pause->sliderQuality->setValue(c.value);
        EXPECT_EQ(Config::Quality, c.quality) << c.value;
        EXPECT_EQ(pause->textQuality->text, c.label) << c.value;
        EXPECT_EQ(Config::ObjectDistance, c.objectDistance) << c.value;
        // -99 is no quality level, so it cannot match the expected value of any row.
        EXPECT_EQ(onDisk("quality", -99), c.quality) << c.value;
    }
}

TEST_F(PauseMenu, ControlModeButtonsSwitchThePadsAndSaveTheMode) {
    const struct {
        void (PauseGui::*choose)();
        int pad;
        const char* label;
        bool wheel, rightPad;
    } cases[] = {
        {&PauseGui::onClick_ControlGyro, 0, "控制： 陀螺仪", false, false},
        {&PauseGui::onClick_ControlButton, 1, "控制 : 按钮", false, true},
        {&PauseGui::onClick_ControlWheel, 2, "控制：滚轮", true, false},
    };
    // The row order matters: the button mode turns the right pad on, and the wheel row after it
    // must turn that pad off again as well as show the wheel.
    for (const auto& c : cases) {
        (menu().*c.choose)();
        EXPECT_EQ(Config::PadMode, c.pad);
        EXPECT_EQ(pause->textControl->text, c.label);
        EXPECT_EQ(padShown(layout()->guiSteerPad.get()), c.wheel) << c.pad;
        EXPECT_EQ(padShown(layout()->guiRightPad.get()), c.rightPad) << c.pad;
        EXPECT_EQ(onDisk("pad", -99), c.pad);
    }
}

TEST_F(PauseMenu, TheLeftHandToggleMovesThePadsAndSavesWithoutFlushing) {
    Config::leftHand = false;
    Config::Step = Config::stepInGame;
    pause->askForPause();
    // Opening the menu saves the control mode again. Flushing here leaves nothing pending, so the
    // pending change found below can come only from the toggle.
    eng::Prefs::Save();
    // Taken with leftHand false and after opening, as the position the toggle has to change.
    const float rightHanded = layout()->guiLeftPad->rectTransform()->anchoredPosition.x;
    // Unlike the silent update on opening, this must run the toggle's handler, which sets the
    // flag, stores it and moves the pads.
    pause->optLefthand->setIsOn(true);
    EXPECT_TRUE(Config::leftHand);
    EXPECT_EQ(profile::Get(profile::leftHand), 1);
    EXPECT_TRUE(eng::Prefs::store().hasPendingChanges()) << "reaches the disk with the next flush";
    EXPECT_NE(layout()->guiLeftPad->rectTransform()->anchoredPosition.x, rightHanded) << "the throttle changed sides";
}

TEST_F(PauseMenu, TheRespawnButtonSaysWhatItDoes) {
    // The two buttons follow different rules. The label says abort for every mission step but
    // mstepNone, while the retry button needs mstepInGame; during mstepLoading and mstepEnd the
    // player can abort but not restart.
    for (int mstep : {Config::mstepNone, Config::mstepLoading, Config::mstepInGame, Config::mstepEnd}) {
        Config::MissionStep = mstep;
        Config::Step = Config::stepInGame;
        pause->askForPause();
        EXPECT_EQ(pause->textRespawn->text, mstep == Config::mstepNone ? "重新开始" : "中止任务") << mstep;
        EXPECT_EQ(shown(pause->btRetryingMission.get()), mstep == Config::mstepInGame) << mstep;
        pause->askForPause();
    }
}

TEST_F(PauseMenu, RestartingAMissionWorksOnlyWhileOneRuns) {
    const struct {
        int missionStep;
        bool restarts;
    } cases[] = {{Config::mstepNone, false}, {Config::mstepEnd, false}, {Config::mstepInGame, true}};
    for (const auto& c : cases) {
        // The same mission is set in every row, so only MissionStep decides whether the restart
        // happens.
        Config::currentRMISSION = call;
        Config::MissionStep = c.missionStep;
        Config::Step = Config::stepInGame;
        pause->askForPause();
        pause->onClick_RetryingMission();
        // The menu closes even when no mission is restarted: time runs again and the step goes
        // back to stepInGame.
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        EXPECT_EQ(Config::Step, c.restarts ? Config::stepLoadingMission : Config::stepInGame) << c.missionStep;
        EXPECT_EQ(Config::MissionStep, c.restarts ? Config::mstepLoading : c.missionStep) << c.missionStep;
        // Ends the load that the restart began, so no mission is left under way.
        if (c.restarts) missions->onClickAbortMission();
    }
}

TEST_F(PauseMenu, TheRespawnButtonClosesTheMenuThenAbortsOrRespawns) {
    // With a mission running the button takes the abort way: MissionStep falls back to mstepNone
    // and the step becomes stepInGameButNotReady.
    runningMission(300);
    pause->askForPause();
    pause->onClick_Retry();
    EXPECT_FALSE(shown(pause));
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(PauseMenu, GarageAndHomeLeaveWithTimeRunning) {
    const struct {
        void (PauseGui::*leave)();
        const char* scene;
    } cases[] = {{&PauseGui::onClick_Garage, "Garage"}, {&PauseGui::onClick_Home, "Menu"}};
    for (const auto& c : cases) {
        Config::Step = Config::stepInGame;
        pause->askForPause();
        (menu().*c.leave)();
        // Checked before the frame that completes the scene change: the time scale must be back at
        // 1 by the time the button's handler returns, or the next scene would start frozen.
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        frames(1);
        EXPECT_EQ(rt.activeSceneName(), c.scene);
        rt.loadSceneNow("City");  // the fixture's objects are built again
        frames(1);
    }
}

TEST_F(PauseMenu, OpeningRefusesTheCallOnOffer) {
    // The call is put on offer before the menu opens, so it is askForPause that has to withdraw
    // it.
    Config::currentRMISSION = call;
    dispatcher->TimeToAccept = 12;
    Config::Step = Config::stepInGame;
    pause->askForPause();
    EXPECT_FALSE(dispatcher->offerOpen());
}

TEST_F(PauseMenu, TheNativeAdvertIsAskedOnlyWhileTheSoundPlaysAndTheRegionIsNotBlocked) {
    const struct {
        bool soundPaused, blocked;
        int adverts;
    } cases[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}};
    for (const auto& c : cases) {
        // A new bridge for each row starts its advert count at zero.
        CountingBridge bridge;
        bridge.blocked = c.blocked;
        Publisher::Connect(&bridge);
        // Set in every row, because the second row leaves the audio paused and the third must
        // differ from the first by the blocked region alone.
        eng::AudioListener::setPause(c.soundPaused);
        Config::Step = Config::stepWinMission;  // refused: only the advert question is asked
        pause->askForPause();
        EXPECT_EQ(bridge.nativeAdverts, c.adverts) << c.soundPaused << c.blocked;
        // The bridge lives only for this row, so it is disconnected before it is destroyed;
        // Publisher would otherwise keep a dangling pointer.
        Publisher::Connect(nullptr);
    }
}

}  // namespace
}  // namespace dialog_test
