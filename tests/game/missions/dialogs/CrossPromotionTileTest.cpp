// Where each dialog puts its cross-promotion picture: squares given in screen
// pixels from the lower-left corner, whatever the canvas scale and wherever
// the tile hangs under the canvas.
#include "DialogFixture.h"

#include "game/missions/dialogs/CrossPromotionTile.h"

namespace dialog_test {
namespace {

using CrossPromotion = DialogScene;

TEST_F(CrossPromotion, EachDialogPlacesItsPictureInScreenPixels) {
    Config::WidthRatio = 1.5f;
    const struct {
        const char* dialog;
        std::function<void(CrossPromotion&, GameObject*)> open;
        eng::Rect pixels;  // top-left origin, as drawn
    } cases[] = {
        {"win", [](CrossPromotion& t, GameObject* tile) {
             // The win and lost pictures are checked 18 frames (1.125 s) after the mission ends,
             // because these dialogs open about a second late. On a screen 480 high, a 375 square
             // lifted 33 from the bottom has its top edge at 480 - 33 - 375 = 72.
             t.win->IASi6 = tile;
             t.runningMission(100);
             t.lifecycle().WinMission();
             t.seconds(1.1f);
         }, {15, 480 - 33 - 375, 375, 375}},
        {"lost", [](CrossPromotion& t, GameObject* tile) {
             t.lost->IASi6 = tile;
             t.runningMission(100);
             t.lifecycle().LostMission();
             t.seconds(1.1f);
         }, {15, 18, 375, 375}},
        {"pause", [](CrossPromotion& t, GameObject* tile) {
             t.pause->IASi6 = tile;
             // The pause dialog opens within the call, so no frames run before the tile is
             // checked. Its top edge at 90 with a side of 300 leaves 90 pixels below.
             t.menu().askForPause();
         }, {9, 90, 300, 300}},
    };
    for (const auto& c : cases) {
        // Hung under an offset element of the panel, not the canvas itself.
        GameObject* holder = part(canvas, "Holder");
        // The expected squares leave this offset out, so a tile placed relative to its parent
        // would land 37 pixels off to the side.
        holder->GetComponent<ui::RectTransform>()->anchoredPosition = {37, -21};
        GameObject* tile = part(holder, "IASi6");
        tile->AddComponent<ui::Image>();
        // Hidden beforehand, so that finding it active later proves the dialog turned it on.
        tile->SetActive(false);
        // The cases share one scene, so the step is set again in case the previous dialog changed
        // it.
        Config::Step = Config::stepInGame;
        c.open(*this, tile);
        EXPECT_TRUE(tile->activeSelf()) << c.dialog;
        const eng::Rect r = tile->GetComponent<ui::RectTransform>()->screenRect();
        EXPECT_NEAR(r.x, c.pixels.x, 0.01f) << c.dialog;
        EXPECT_NEAR(r.y, c.pixels.y, 0.01f) << c.dialog;
        EXPECT_NEAR(r.width, c.pixels.width, 0.01f) << c.dialog;
        EXPECT_NEAR(r.height, c.pixels.height, 0.01f) << c.dialog;
        // Undoes the pause case. With the time scale still at zero, a later case that waits for
        // its dialog would see no time pass.
        dialogs->showPause(false);
        eng::Time::setTimeScale(1);
    }
}

TEST_F(CrossPromotion, ClosingADialogHidesItsPicture) {
    GameObject* tile = part(canvas, "IASi6");
    win->IASi6 = tile;
    runningMission(100);
    lifecycle().WinMission();
    seconds(1.1f);
    ASSERT_TRUE(tile->activeSelf());
    // The check below reads the tile's own flag, so hiding just the panel or the canvas above it
    // would not be enough.
    lifecycle().onClickWinEndMission();
    EXPECT_FALSE(tile->activeSelf());
}

// Needs no dialogs, so it sets up its own screen and runtime instead of the fixture. At a canvas
// scale of 1.5, a side of 300 pixels is 200 canvas units.
TEST(CrossPromotionTile, ScalesWithTheCanvas) {
    eng::Screen::set(1200, 720, 160);
    eng::Runtime rt;
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<ui::Canvas>()->scaleFactor = 1.5f;
    GameObject* tile = part(root, "Tile");
    // The tile has no image component, so there is none to return, yet it is still placed and
    // sized: its top edge lands at 720 - 33 - 300 = 387.
    EXPECT_EQ(crosspromo::Show(tile, 300, {15, 33}), nullptr) << "no picture on this tile";
    const eng::Rect r = tile->GetComponent<ui::RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, 15, 0.01f);
    EXPECT_NEAR(r.y, 720 - 33 - 300, 0.01f);
    EXPECT_NEAR(r.width, 300, 0.01f);
    EXPECT_EQ(crosspromo::Show(nullptr, 300, {0, 0}), nullptr);
}

}  // namespace
}  // namespace dialog_test
