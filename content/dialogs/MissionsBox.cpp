// The rank panel: the ladder of the no-rank entry and the 12 ranks, a ring
// and a glow on the player's, the points to the next rank, and close.
#include <string>

#include "content/dialogs/DialogPanels.h"
#include "content/dialogs/DialogWidgets.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/dialogs/UiPop.h"
#include "game/missions/rank/MissionsGui.h"

namespace content::dialogs {

namespace {
using eng::GameObject;
using eng::TextAnchor;
using eng::Vec2;
using DialogPictures::Icon;

constexpr Vec2 kCard{790, 340};
constexpr int kEntries = ManageMission::NB_RANK + 1;  // no rank, then ranks 1..12
constexpr float kSpacing = 58, kBadge = 50;
constexpr float kLadderY = 24;

float entryX(int i) { return (float(i) - float(kEntries - 1) / 2.f) * kSpacing; }
}  // namespace

GameObject* BuildMissionsBox(const DialogContext& ctx) {
    GameObject* panel = Panel(ctx.canvas, "MissionsBox");
    auto* gui = panel->AddComponent<MissionsGui>();
    GameObject* card = Card(panel, kCard);
    CardHeader(card, palette::kViolet, Icon::Trophy, tr(TextId::RankLadder));

    AddSliced(Element(card, "Rail", {0.5f, 0.5f}, {0, kLadderY}, {entryX(kEntries - 1) * 2, 8})->gameObject(), "dialog/pill",
              {0.3f, 0.36f, 0.55f, 0.6f});
    // Behind the badges: the glow on the player's rank.
    GameObject* effect = Element(card, "RankEffect", {0.5f, 0.5f}, {entryX(0), kLadderY}, {104, 104})->gameObject();
    AddImage(effect, "dialog/glow", palette::kGold);
    auto* breathe = effect->AddComponent<UiPop>();
    breathe->breathe = 0.08f;
    breathe->breathePeriod = 1.4f;
    gui->rankEffect = &effect->transform();

    for (int i = 0; i < kEntries; ++i) {
        const std::string name = "Rank" + std::to_string(i);
        auto* entry = AddImage(Element(card, name.c_str(), {0.5f, 0.5f}, {entryX(i), kLadderY}, {kBadge, kBadge})->gameObject(), nullptr);
        entry->setEnabled(false);  // until the panel sets the rank pictures
        gui->AllRank.push_back(entry);
        Label(card, "Number", i == 0 ? tr(TextId::NoRank) : std::to_string(i), {0.5f, 0.5f}, {entryX(i), kLadderY - 42}, {kSpacing, 20},
              {14, palette::kTextDim, TextAnchor::MiddleCenter, false});
    }

    // Over the badges: the ring and the pointer saying "you are here".
    GameObject* select = Element(card, "RankSelect", {0.5f, 0.5f}, {entryX(0), kLadderY}, {70, 70})->gameObject();
    AddImage(select, "dialog/ring", palette::kGold);
    AddImage(Element(select, "Pointer", {0.5f, 1}, {0.5f, 0}, {0, 4}, {22, 22})->gameObject(), "dialog/pointer", palette::kGold);
    gui->rankSelect = &select->transform();

    gui->nextRank = Label(card, "NextRank", "", {0.5f, 0.5f}, {0, -62}, {600, 34},
                          {24, palette::kText, TextAnchor::MiddleCenter, false, true});
    Button(card, "BtClose", tr(TextId::Close), {0.5f, 0}, {0, 24}, {220, 52}, palette::kGo, ButtonLook::Primary,
           ctx.onMissions(&ManageMission::onClickMissionsHide));  // which plays the click itself
    return panel;
}

}  // namespace content::dialogs
