#pragma once
// The rank panel ("MissionsBox"): the ladder of 12 ranks with a marker on the
// player's and the points missing to the next one.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

class ManageDialog;
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class MissionsGui : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::ui::Image>> AllRank;  // one per rank picture, ladder order
    eng::Transform* rankSelect = nullptr;            // panel children, live as long as the panel
    eng::Transform* rankEffect = nullptr;
    eng::Ref<eng::ui::Text> nextRank;
    int curPalierRank = 0;
    eng::Ref<ManageDialog> myDialogs;

    void Awake() override;
    void Start() override;
    void showMissions(bool isShow);

    // The ladder entry of the player's rank (0: no rank yet).
    int markedEntry() const { return curPalierRank + 1; }

private:
    eng::Routine markCurrentRank();
};
