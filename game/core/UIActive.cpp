#include "game/core/UIActive.h"

#include "engine/io/PrefStore.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/ui/ToolBoard.h"

void UIActive::Awake() { dashboard = partner::FindOptional<ToolBoard>("ToolBoard"); }

void UIActive::SavePref() {
    eng::Prefs::SetFloat("distancekm", Config::DistanceKM);
    eng::Prefs::SetFloat("maxspeed", Config::MaxSpeed);
    if (auto* player = eng::GameObject::Find("Player")) {
        const eng::Vec3 p = player->transform().position();
        eng::Prefs::SetFloat("lastposX", p.x);
        eng::Prefs::SetFloat("lastposY", p.y);
        eng::Prefs::SetFloat("lastposZ", p.z);
    }
    eng::Prefs::Save();
    // A dashboard created after this canvas has not read the stored tank yet:
    // its default would overwrite it.
    const ToolBoard* board = dashboard.get();
    if (board && board->fuelRead) {
        eng::Prefs::SetFloat("fuel", board->FillFuelCL);
        eng::Prefs::Save();
    }
}
