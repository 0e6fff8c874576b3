#include "game/core/TrackTuto.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Graphic.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"

void TrackTuto::Start() {
    const int shown = profile::Get(profile::tutorial);
    if (shown > 1) {
        eng::Destroy(gameObject());
        return;
    }
    profile::Set(profile::tutorial, shown + 1);
    profile::Flush();
    eng::Destroy(gameObject(), 8.f);
}

void TrackTuto::Update() {
    if (Config::Step == Config::stepShowMissions || Config::Step == Config::stepPause) {
        eng::Destroy(gameObject());
        return;
    }
    fade += eng::Time::deltaTime() * 3.f;
    if (fade >= 1.f + eng::Time::deltaTime() * 3.f) return;  // fully shown already
    const float a = eng::clamp01(fade);
    for (auto* g : gameObject()->GetComponentsInChildren<eng::ui::Graphic>(true)) g->color.a = a;
}
