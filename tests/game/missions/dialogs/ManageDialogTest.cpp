// The dialog manager: one panel at a time on the shared canvas, the driving
// overlay hidden meanwhile, the driving totals saved as the canvas shows,
// and nothing open when the city starts.
#include "DialogFixture.h"

namespace dialog_test {
namespace {

using Dialogs = DialogScene;

TEST_F(Dialogs, NothingIsOpenWhenTheCityStarts) {
    EXPECT_FALSE(shown(canvas));
    EXPECT_TRUE(shown(drift));
    // Each panel's own flag is checked as well as the canvas: a panel left active under a hidden
    // canvas would otherwise appear together with the first dialog opened.
    for (const auto* panel : {&dialogs->PauseUI, &dialogs->WinUI, &dialogs->LostUI, &dialogs->LoadingMission,
                              &dialogs->PauseLowFpsUI, &dialogs->MissionsUI})
        EXPECT_FALSE(panel->get()->activeSelf()) << panel->get()->name;
    EXPECT_EQ(dialogs->shownPanel(), nullptr);
}

TEST_F(Dialogs, EachPanelShowsAloneAndHidesWithTheCanvas) {
    const struct {
        void (ManageDialog::*show)(bool);
        eng::Ref<eng::GameObject> ManageDialog::*panel;
    } cases[] = {
        {&ManageDialog::showPause, &ManageDialog::PauseUI},
        {&ManageDialog::showLoadingMission, &ManageDialog::LoadingMission},
        {&ManageDialog::showWin, &ManageDialog::WinUI},
        {&ManageDialog::showLost, &ManageDialog::LostUI},
        {&ManageDialog::showPauseLowFps, &ManageDialog::PauseLowFpsUI},
        {&ManageDialog::showMissions, &ManageDialog::MissionsUI},
    };
    ManageDialog& manager = *dialogs;
    // Every row opens its predecessor first, wrapping at the start: for i = 0, (0 + 6 - 1) % 6 =
    // 5, so the missions panel is up when the pause panel is asked for. Adding n before
    // subtracting 1 keeps the unsigned index from going below zero.
    const std::size_t n = std::size(cases);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& c = cases[i];
        (manager.*(cases[(i + n - 1) % n].show))(true);  // another panel is open first
        (manager.*(c.show))(true);
        GameObject* own = (manager.*(c.panel)).get();
        EXPECT_EQ(dialogs->shownPanel(), own) << own->name;
        EXPECT_TRUE(shown(own)) << own->name;
        EXPECT_FALSE(shown(drift)) << own->name;
        (manager.*(c.show))(false);
        // The panel opened first never gets a show(false) of its own. One close must therefore
        // leave nothing open, neither this panel nor the one it replaced.
        EXPECT_EQ(dialogs->shownPanel(), nullptr) << own->name;
        EXPECT_FALSE(shown(canvas)) << own->name;
        EXPECT_TRUE(shown(drift)) << own->name;
    }
}

TEST_F(Dialogs, EveryOpeningSavesTheDrivingTotals) {
    Config::DistanceKM = 12.5f;
    Config::MaxSpeed = 40.f;
    dialogs->showWin(true);
    // Read from the profile file and not from Config, so the value must have been written by the
    // opening itself. No total here is -1.
    EXPECT_FLOAT_EQ(eng::PrefStore::open(dir.path / "profile.db")->getFloat("distancekm", -1), 12.5f);
    dialogs->showWin(false);
    // A changed distance shows that the second opening, through another dialog, saves again.
    Config::DistanceKM = 14.f;
    dialogs->showMissions(true);
    EXPECT_FLOAT_EQ(eng::PrefStore::open(dir.path / "profile.db")->getFloat("distancekm", -1), 14.f);
    EXPECT_FLOAT_EQ(eng::PrefStore::open(dir.path / "profile.db")->getFloat("maxspeed", -1), 40.f);
}

}  // namespace
}  // namespace dialog_test
