/*
 * Fills the rank ladder and keeps its two markers on the player's entry. Start copies the mission
 * manager's rank pictures into the entries. showMissions opens or closes the box through
 * ManageDialog; on opening it also turns Config::RANK into curPalierRank and the "next rank" text,
 * then leaves the marker move to a routine that resumes at the end of the frame.
 */
#include "game/missions/rank/MissionsGui.h"

#include <string>

#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/dialogs/DialogParts.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/missions/dialogs/RankArithmetic.h"

namespace {

// Moves a marker so that its centre lies on the target's.
void moveOnto(eng::Transform* marker, const eng::ui::RectTransform& target) {
    auto* rect = marker ? marker->gameObject()->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // The gap is measured on the canvas but anchoredPosition counts in the parent's scaled units,
    // hence the division: 30 units under a parent scaled 0.5 need a shift of 60. A zero scale
    // leaves that axis where it is.
    const eng::Vec2 delta = target.canvasRect().center() - rect->canvasRect().center();
    const eng::ui::RectTransform* parent = rect->parentRect();
    const eng::Vec2 scale = parent ? parent->placement().scale : eng::Vec2{1, 1};
    rect->anchoredPosition += eng::Vec2{scale.x != 0 ? delta.x / scale.x : 0.f, scale.y != 0 ? delta.y / scale.y : 0.f};
}

}  // namespace

void MissionsGui::Awake() { myDialogs = partner::Find<ManageDialog>("GuiManager", "MissionsBox"); }

void MissionsGui::Start() {
    const ManageMission* missions = Config::myMissionManager.get();
    if (!missions) return;
    for (std::size_t i = 0; i < AllRank.size() && i < missions->Ranks.size(); ++i)
        dialog::SetPicture(AllRank[i].get(), missions->Ranks[i]);
}

void MissionsGui::showMissions(bool isShow) {
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->showMissions(isShow);
    if (!isShow) return;
    const int points = rankmath::Clamp(Config::RANK);
    curPalierRank = rankmath::StepOf(points);
    if (eng::ui::Text* text = nextRank.get())
        text->text = texts::Format(TextId::NextRank, {std::to_string(rankmath::PointsToNextStep(points))});
    StartCoroutine(markCurrentRank());
}

eng::Routine MissionsGui::markCurrentRank() {
    // The panel lays itself out this frame; its entries' places are read after.
    co_await eng::EndOfFrame{};
    // A curPalierRank of -1 marks entry 0; anything lower wraps to a huge std::size_t and fails
    // the range check.
    const std::size_t entry = std::size_t(markedEntry());
    if (entry >= AllRank.size()) co_return;
    const eng::ui::Image* target = AllRank[entry].get();
    const eng::ui::RectTransform* place = target ? target->rectTransform() : nullptr;
    if (!place) co_return;
    moveOnto(rankSelect, *place);
    moveOnto(rankEffect, *place);
}
