// The win dialog: the rank badge (popping, or replaced by the new one with a
// burst), the reward and the coin balance counting up, the way to the next
// rank, continue and retry.
#include "content/dialogs/DialogPanels.h"
#include "content/dialogs/DialogWidgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Assets.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/dialogs/UiPop.h"
#include "game/missions/dialogs/UiRipple.h"
#include "game/missions/dialogs/WinGui.h"

namespace content::dialogs {

namespace {

using eng::GameObject;
using eng::TextAnchor;
using eng::Vec2;
using DialogPictures::Icon;

constexpr Vec2 kCard{640, 410};
constexpr Vec2 kBadge{124, 124};
constexpr Vec2 kStage{-170, -4};  // centre of the rank badge in the card
// Dark ink for what is written on gold: it is passed to the header and used on the promotion
// ribbon.
const eng::Color kDarkInk{0.24f, 0.14f, 0.02f, 1};

// Makes a centred picture that stays disabled until it is given a rank, as an image without a
// picture has nothing to show. It has no position of its own, so a caller that wants it elsewhere
// wraps it in a placed element.
eng::ui::Image* badge(GameObject* parent, const char* name, Vec2 size) {
    auto* img = AddImage(Element(parent, name, {0.5f, 0.5f}, {0, 0}, size)->gameObject(), nullptr);
    img->setEnabled(false);  // until the dialog sets a rank picture
    return img;
}

// Stacks three layers on one centre: the glow, the kept badge and the new badge. Creation order
// matters, because later ones are drawn over earlier ones. Each is handed to WinGui as its own
// object, so either outcome can be played without the other.
void buildRankStage(GameObject* card, WinGui& gui) {
    GameObject* stage = Element(card, "RankStage", {0.5f, 0.5f}, kStage, kBadge)->gameObject();

    // At 200 across, the glow reaches 38 beyond the 124 badge on every side; a smaller one would
    // be hidden behind it.
    GameObject* effect = Element(stage, "NewRankEffect", {0.5f, 0.5f}, {0, 0}, {200, 200})->gameObject();
    AddImage(effect, "dialog/glow", palette::kGold);
    effect->AddComponent<UiRipple>();
    gui.animNewRankEffect = effect;

    GameObject* same = Element(stage, "SameRank", {0.5f, 0.5f}, {0, 0}, kBadge)->gameObject();
    same->AddComponent<UiPop>();  // a bounce on the rank kept
    gui.animSameRank = same;
    gui.imgYourRank = badge(same, "YourRank", kBadge);

    GameObject* promoted = Element(stage, "NewRank", {0.5f, 0.5f}, {0, 0}, kBadge)->gameObject();
    auto* pop = promoted->AddComponent<UiPop>();  // the new badge grows in over the old one
    // Scaled by these values, the 124 badge starts at about 25 across and overshoots to 155 before
    // it settles.
    pop->fromScale = 0.2f;
    pop->peakScale = 1.25f;
    pop->popSeconds = 0.55f;
    gui.animNewRank = promoted;
    gui.imgNewRank = badge(promoted, "NewRankPicture", kBadge);
    // The ribbon is a child of the new badge, so it grows, shows and hides with it and can't
    // appear when the rank is kept.
    GameObject* ribbon = Element(promoted, "Ribbon", {0.5f, 0}, {0, -14}, {130, 34})->gameObject();
    AddSliced(ribbon, "dialog/pill", palette::kGold);
    Label(ribbon, "Text", tr(TextId::Promoted), {0.5f, 0.5f}, {0, 1}, {130, 34}, {19, kDarkInk, TextAnchor::MiddleCenter, true});

    // Attached to the card instead of the stage, so the caption stays still and visible whichever
    // badge is animated.
    Label(card, "RankCaption", tr(TextId::YourRank), {0.5f, 0.5f}, {kStage.x, kStage.y - 94}, {160, 22},
          {15, palette::kTextDim, TextAnchor::MiddleCenter, false});
}

void buildRewards(GameObject* card, WinGui& gui) {
    // Rows on the card are placed by their centre, so a row of width w that starts at this edge
    // needs x = left + w / 2. For the 280 wide rows that is left + 140, or 100, spanning -40 to
    // 240.
    const float left = -40;  // the reward column's left edge, from the card's centre
    const LabelStyle caption{15, palette::kTextDim, TextAnchor::MiddleLeft, false};
    Label(card, "EarnLabel", tr(TextId::MissionReward), {0.5f, 0.5f}, {left + 140, 84}, {280, 20}, caption);
    AddImage(Element(card, "EarnCoin", {0.5f, 0.5f}, {left + 20, 52}, {40, 40})->gameObject(), "dialog/coin");
    // The text starts 50 from the column's edge, past the 40 wide coin; the added 120 is half its
    // own width of 240.
    gui.txtEarn = Label(card, "Earn", "", {0.5f, 0.5f}, {left + 50 + 120, 52}, {240, 48},
                        {40, palette::kGold, TextAnchor::MiddleLeft, true});

    Label(card, "TotalLabel", tr(TextId::TotalCoins), {0.5f, 0.5f}, {left + 140, 12}, {280, 20}, caption);
    GameObject* total = Well(card, "Total", {0.5f, 0.5f}, {left + 140, -18}, {280, 44});
    AddImage(Element(total, "Coin", {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {26, 26})->gameObject(), "dialog/coin");
    gui.totalCoins = Label(total, "TotalCoins", "", {0, 0.5f}, {0, 0.5f}, {46, 0}, {220, 36},
                           {24, palette::kText, TextAnchor::MiddleLeft, true});

    // Either the way to the next rank, or the top of the ladder.
    GameObject* next = Well(card, "NextRank", {0.5f, 0.5f}, {left + 140, -76}, {280, 58});
    gui.goNextRank = next;
    // From the well's left edge, the old badge covers 8 to 48, the arrow 48 to 72, the next badge
    // 72 to 112, and the texts begin at 122. Widening one part means moving those after it.
    gui.imgPreviousRank = badge(Element(next, "From", {0, 0.5f}, {0.5f, 0.5f}, {28, 0}, {40, 40})->gameObject(), "Picture", {40, 40});
    Label(next, "Arrow", "→", {0, 0.5f}, {0.5f, 0.5f}, {60, 2}, {24, 30}, {20, palette::kTextSoft, TextAnchor::MiddleCenter, false});
    gui.imgNextRank = badge(Element(next, "To", {0, 0.5f}, {0.5f, 0.5f}, {92, 0}, {40, 40})->gameObject(), "Picture", {40, 40});
    Label(next, "Needs", tr(TextId::PointsToPromotion), {0, 0.5f}, {0, 0.5f}, {122, 12}, {150, 22}, {14, palette::kTextDim, TextAnchor::MiddleLeft, false});
    gui.txtNextRank = Label(next, "Points", "", {0, 0.5f}, {0, 0.5f}, {122, -10}, {150, 28},
                            {22, palette::kGold, TextAnchor::MiddleLeft, true});

    // Takes exactly the same place and size as the NextRank well. Both objects are built, so
    // WinGui has to keep one of them hidden or they overlap.
    GameObject* top = Well(card, "Congrats", {0.5f, 0.5f}, {left + 140, -76}, {280, 58});
    gui.goCongrats = top;
    Label(top, "Text", tr(TextId::TopRankReached), {0.5f, 0.5f}, {0, 1}, {270, 30}, {18, palette::kGold, TextAnchor::MiddleCenter, true});
}

}  // namespace

GameObject* BuildWinBox(const DialogContext& ctx) {
    GameObject* panel = Panel(ctx.canvas, "WinBox");
    auto* gui = panel->AddComponent<WinGui>();
    gui->audioWin = ctx.sounds.win;
    gui->audioStar = ctx.sounds.star;
    gui->audioCoins = ctx.sounds.coins;
    gui->audioRankUpEffect = ctx.sounds.rankUp;
    // Loaded while the dialog is built, so the prefab is at hand when the coins are counted up.
    gui->AddCoinsObj = eng::Assets::LoadPrefab("AddCoinsObj");

    GameObject* card = Card(panel, kCard);
    CardHeader(card, palette::kGold, Icon::Trophy, tr(TextId::MissionComplete), kDarkInk);
    gui->txtType = Label(card, "MissionTitle", "", {0.5f, 1}, {0, -76}, {560, 28},
                         {20, palette::kTextSoft, TextAnchor::MiddleCenter, false});
    buildRankStage(card, *gui);
    buildRewards(card, *gui);

    eng::Ref<WinGui> self(gui);
    // Made once here and copied into the handler below, so the click doesn't depend on ctx still
    // being there.
    auto end = ctx.onMissions(&ManageMission::onClickWinEndMission);
    Button(card, "BtContinue", tr(TextId::Continue), {0.5f, 0}, {120, 24}, {210, 54}, palette::kGo, ButtonLook::Primary,
           ctx.clicked([self, end] {
               // ShowInt comes before the mission is ended and is skipped if WinGui is gone.
               // Ending the mission stands outside that check, so the player can always move on.
               if (WinGui* g = self.get()) g->ShowInt();  // the mission advert point
               end();
           }));
    Button(card, "BtRetry", tr(TextId::TryAgain), {0.5f, 0}, {-120, 24}, {210, 54}, palette::kSecondary, ButtonLook::Secondary,
           ctx.clicked([self] {
               if (WinGui* g = self.get()) g->OnClickRetryMission();
           }));
    return panel;
}

}  // namespace content::dialogs
