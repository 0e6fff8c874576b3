#include "game/core/UIActive.h"

#include "engine/io/PrefStore.h"
#include "game/core/Config.h"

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
    if (fuelLevel) {
        eng::Prefs::SetFloat("fuel", fuelLevel());
        eng::Prefs::Save();
    }
}
