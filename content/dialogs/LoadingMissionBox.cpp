// The loading dialog: the call's briefing while the mission loads, or the
// refuel screen; each view has the go button and its waiting stand-in.
#include "content/dialogs/DialogPanels.h"
#include "content/dialogs/DialogWidgets.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/dialogs/LoadingMissionGui.h"

namespace content::dialogs {

namespace {

using eng::GameObject;
using eng::TextAnchor;
using eng::Vec2;
using DialogPictures::Icon;

constexpr Vec2 kCard{600, 360};
constexpr Vec2 kGoButton{250, 54};
constexpr Vec2 kGoPlace{0, 24};  // bottom edge, above the card's

const LabelStyle kSmallCaps{15, palette::kTextDim, TextAnchor::MiddleLeft, false};

// Builds the briefing over the whole card and stores the parts that change in `gui`. The message,
// goal and reward texts start empty; only the fixed captions are filled in here.
void buildBriefing(GameObject* card, LoadingMissionGui& gui, const DialogContext& ctx) {
    GameObject* view = Stretched(card, "UILoadingMission")->gameObject();
    gui.UILoadingMission = view;
    Header header = CardHeader(view, palette::kPolice, Icon::Siren, tr(TextId::EmergencyCall));
    gui.NameMission = header.title;
    // Replaces the size of 30 set by CardHeader, so it has to come after that call.
    header.title->fontSize = 27;
    gui.Rank = AddImage(Element(header.band, "Rank", {1, 0.5f}, {0.5f, 0.5f}, {-40, 0}, {46, 46})->gameObject(), nullptr);
    // With no sprite yet, the image would show as a plain white square.
    gui.Rank->setEnabled(false);  // until the dialog sets the player's rank picture

    // The call, as the dispatcher reads it out.
    Label(view, "CallLabel", tr(TextId::CallContent), {0, 1}, {28, -78}, {320, 20}, kSmallCaps);
    // The left column ends at 28 + 320 = 348. The well on the right starts at 600 - 24 - 220 =
    // 356, so long lines wrap before reaching it.
    auto* message = Label(view, "Message1", "", {0, 1}, {28, -102}, {320, 96},
                          {18, palette::kTextSoft, TextAnchor::UpperLeft, false});
    message->lineSpacing = 1.15f;
    gui.Message1 = message;
    gui.Message2 = Label(view, "Message2", "", {0, 1}, {28, -204}, {320, 44},
                         {17, palette::kGold, TextAnchor::UpperLeft, false});

    // The goal and the reward, set apart.
    GameObject* well = Well(view, "Goal", {1, 1}, {-24, -78}, {220, 176});
    Label(well, "GoalLabel", tr(TextId::MissionGoal), {0.5f, 1}, {0, -14}, {190, 20}, {15, palette::kTextDim, TextAnchor::MiddleCenter, false});
    gui.Objective = Label(well, "Objective", "", {0.5f, 1}, {0, -38}, {196, 62}, {17, palette::kText, TextAnchor::MiddleCenter, false});
    Label(well, "RewardLabel", tr(TextId::Reward), {0.5f, 1}, {0, -104}, {190, 20}, {15, palette::kTextDim, TextAnchor::MiddleCenter, false});
    AddImage(Element(well, "Coin", {0.5f, 1}, {-58, -130}, {30, 30})->gameObject(), "dialog/coin");
    // Left-aligned so the number starts beside the coin whatever its length: the coin ends 43 left
    // of the well's middle, and this box begins 35 left of it.
    gui.Reward = Label(well, "Reward", "", {0.5f, 1}, {30, -127}, {130, 36}, {28, palette::kGold, TextAnchor::MiddleLeft, true});

    auto waiting = WaitingButton(view, "BtLoading", tr(TextId::Loading), {0.5f, 0}, kGoPlace, kGoButton);
    gui.BtLoading = waiting.object;
    gui.Loading = waiting.caption;
    // The click sound plays first, then the launch. The mission manager is looked up at the press,
    // not now, and a missing one makes the press do nothing more.
    gui.BtGo = Button(view, "BtGo", tr(TextId::Go), {0.5f, 0}, kGoPlace, kGoButton, palette::kGo, ButtonLook::Primary,
                      ctx.clicked(ctx.onMissions(&ManageMission::onClickLaunchMission)))
                   .object;
}

// Fills the same card as the briefing, with a header of its own, so the two views are alternatives
// and shouldn't be shown together.
void buildRefuel(GameObject* card, LoadingMissionGui& gui, const DialogContext& ctx) {
    GameObject* view = Stretched(card, "UIRefuel")->gameObject();
    gui.UIRefuel = view;
    // The returned header is dropped because this title never changes here.
    CardHeader(view, palette::kAmber, Icon::Fuel, tr(TextId::OutOfFuel));
    Label(view, "Subtitle", tr(TextId::RefuelSubtitle), {0.5f, 1}, {0, -80}, {520, 26},
          {18, palette::kTextSoft, TextAnchor::MiddleCenter, false});

    GameObject* well = Well(view, "Totals", {0.5f, 1}, {0, -116}, {520, 100});
    const LabelStyle row{19, palette::kText, TextAnchor::MiddleLeft, false};
    // The two rows sit 22 above and 20 below the well's middle; at 30 high each, they leave 12
    // units between them.
    gui.KMtext = Label(well, "KMtext", "", {0, 0.5f}, {28, 22}, {260, 30}, row);
    gui.Speedtext = Label(well, "Speedtext", "", {0, 0.5f}, {28, -20}, {260, 30}, row);
    AddImage(Element(well, "Star", {1, 0.5f}, {-180, 0}, {34, 34})->gameObject(), "dialog/star", palette::kGold);
    // Starts 24 + 150 = 174 from the right edge, just after the star, which ends at 180.
    gui.Startext = Label(well, "Startext", "", {1, 0.5f}, {-24, 0}, {150, 30}, row);

    // The track's lower edge at 96 clears the go button, whose top is at 24 + 54 = 78.
    GameObject* track = Element(view, "Progress", {0.5f, 0}, {0, 96}, {520, 20})->gameObject();
    AddImage(track, "dialog/bar", {0.02f, 0.04f, 0.09f, 0.7f});
    // Covers the whole track with the same picture; the bar grows by revealing more of it through
    // fillAmount, not by resizing, so its rounded end isn't squashed.
    auto* fill = AddImage(Stretched(track, "Fill")->gameObject(), "dialog/bar", palette::kAmber);
    fill->type = eng::ui::ImageType::Filled;
    fill->fillMethod = eng::ui::FillMethod::Horizontal;
    fill->fillAmount = 0;
    gui.foregroundProgress = fill;

    auto waiting = WaitingButton(view, "BtLoadingFUEL", tr(TextId::Fuel), {0.5f, 0}, kGoPlace, kGoButton);
    gui.BtLoadingFUEL = waiting.object;
    gui.LoadingFUEL = waiting.caption;
    // The button's handler outlives this function, so it holds a reference it can check at the
    // press instead of the bare pointer. If the dialog is gone, ShowInt is skipped and the mission
    // operation still runs.
    eng::Ref<LoadingMissionGui> self(&gui);
    auto go = ctx.onMissions(&ManageMission::onClickLoadingRefuelEnd);
    gui.BtGoFUEL = Button(view, "BtGoFUEL", tr(TextId::KeepDriving), {0.5f, 0}, kGoPlace, kGoButton, palette::kGo, ButtonLook::Primary,
                          ctx.clicked([self, go] {
                              if (LoadingMissionGui* g = self.get()) g->ShowInt();  // the refuel advert point
                              go();
                          }))
                       .object;
}

}  // namespace

GameObject* BuildLoadingMissionBox(const DialogContext& ctx) {
    GameObject* panel = Panel(ctx.canvas, "LoadingMissionBox");
    // Added before the views because both builders write into its fields. Each view brings its own
    // header, so the shared card has none.
    auto* gui = panel->AddComponent<LoadingMissionGui>();
    GameObject* card = Card(panel, kCard);
    buildBriefing(card, *gui, ctx);
    buildRefuel(card, *gui, ctx);
    return panel;
}

}  // namespace content::dialogs
