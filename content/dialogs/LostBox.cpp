// The lost dialog: why the call was lost, what it cost in rank points, and
// the ways on: home, abort (or respawn) and retry.
#include "content/dialogs/DialogPanels.h"
#include "content/dialogs/DialogWidgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/dialogs/LostGui.h"

namespace content::dialogs {

namespace {
using eng::GameObject;
using eng::TextAnchor;
using eng::Vec2;
using DialogPictures::Icon;

constexpr Vec2 kCard{560, 340};
constexpr Vec2 kButton{156, 52};
}  // namespace

// LostGui is added before the widgets, because each one is handed to a field of it as soon as it
// is made. The reason and the lost points start as empty strings and the rank picture starts
// disabled, so nothing stale shows before LostGui fills them.
GameObject* BuildLostBox(const DialogContext& ctx) {
    GameObject* panel = Panel(ctx.canvas, "LostBox");
    auto* gui = panel->AddComponent<LostGui>();
    gui->audioLost = ctx.sounds.lost;

    GameObject* card = Card(panel, kCard);
    CardHeader(card, palette::kRed, Icon::Warning, tr(TextId::MissionFailed));
    auto* reason = Label(card, "FailedExplication", "", {0.5f, 0.5f}, {0, 64}, {500, 56},
                         {21, palette::kText, TextAnchor::MiddleCenter, false});
    reason->lineSpacing = 1.1f;
    gui->textFailedExplication = reason;

    GameObject* rank = Well(card, "Rank", {0.5f, 0.5f}, {0, -14}, {420, 76});
    auto* picture = AddImage(Element(rank, "YourRank", {0, 0.5f}, {0.5f, 0.5f}, {54, 0}, {60, 60})->gameObject(), nullptr);
    picture->setEnabled(false);  // until the dialog sets the rank picture
    gui->imgYourRank = picture;
    // Both rank texts start 100 from the well's left edge. The picture is 60 wide and centred at
    // 54, so it ends at 84 and leaves a gap of 16.
    Label(rank, "RankLabel", tr(TextId::YourRank), {0, 0.5f}, {0, 0.5f}, {100, 15}, {200, 22},
          {15, palette::kTextDim, TextAnchor::MiddleLeft, false});
    gui->textLostPoint = Label(rank, "LostPoint", "", {0, 0.5f}, {0, 0.5f}, {100, -12}, {200, 40},
                               {30, palette::kRed, TextAnchor::MiddleLeft, true});

    // The handlers hold a Ref instead of the raw pointer and ask it again at each click, so a
    // click does nothing once LostGui is gone.
    eng::Ref<LostGui> self(gui);
    // Three buttons 156 wide, placed 172 apart, leave gaps of 16 and reach 250 either side of the
    // centre, inside the card's 280.
    Button(card, "BtHome", tr(TextId::MainMenu), {0.5f, 0}, {-172, 24}, kButton, palette::kSecondary, ButtonLook::Secondary,
           ctx.clicked([self] {
               if (LostGui* g = self.get()) g->onClick_Home();
           }));
    Button(card, "BtAbort", tr(TextId::GiveUp), {0.5f, 0}, {0, 24}, kButton, palette::kSecondary, ButtonLook::Secondary,
           ctx.clicked(ctx.onMissions(&ManageMission::onClickLostEndAbort)));
    Button(card, "BtRetry", tr(TextId::Retry), {0.5f, 0}, {172, 24}, kButton, palette::kGo, ButtonLook::Primary,
           ctx.clicked([self] {
               if (LostGui* g = self.get()) g->OnClickRetryMission();
           }));
    return panel;
}

}  // namespace content::dialogs
