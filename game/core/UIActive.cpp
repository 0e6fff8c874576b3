#include "game/core/UIActive.h"

#include "engine/io/PrefStore.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/ToolBoard.h"

void UIActive::Awake() { dashboard = partner::FindOptional<ToolBoard>("ToolBoard"); }

void UIActive::SavePref() {
    profile::Set(profile::distanceKm, Config::DistanceKM);
    profile::Set(profile::maxSpeed, Config::MaxSpeed);
    if (auto* player = eng::GameObject::Find("Player")) {
        const eng::Vec3 p = player->transform().position();
        profile::Set(profile::lastPosX, p.x);
        profile::Set(profile::lastPosY, p.y);
        profile::Set(profile::lastPosZ, p.z);
    }
    profile::Flush();
    // A dashboard created after this canvas has not read the stored tank yet:
    // its default would overwrite it.
    const ToolBoard* board = dashboard.get();
    if (board && board->fuelRead) {
        profile::Set(profile::fuel, board->FillFuelCL);
        profile::Flush();
    }
}
