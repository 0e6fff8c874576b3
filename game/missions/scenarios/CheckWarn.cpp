/*
 * Switches a ring between two colours and, while isActive is set, passes the entry of the player's
 * car on to the course's validCheckPoint. Awake finds the renderers and leaves the ring unlit but
 * present. A passage changes nothing here: the ring stays lit until stopClignote is called.
 */
#include "game/missions/scenarios/CheckWarn.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/missions/scenarios/CheckMain.h"
#include "game/missions/scenarios/MissionScript.h"

namespace {
constexpr int kPlayerCarLayer = 8;
}  // namespace

void CheckWarn::Awake() {
    if (!thisRenderer) thisRenderer = GetComponent<eng::MeshRenderer>();
    // findBelow tests the ring's own object first, so a ring that is itself named torusgrand is
    // not taken as its own child.
    if (!childRenderer)
        if (eng::GameObject* big = scenario::findBelow(gameObject(), "torusgrand"))
            if (big != gameObject()) childRenderer = big->GetComponent<eng::MeshRenderer>();
    paint(color2);
    stopClignote(false);
}

void CheckWarn::Start() {
    if (!myCheckmain) myCheckmain = scenario::missionScriptFor<CheckMain>(gameObject());
}

void CheckWarn::paint(const eng::Color& c) {
    for (eng::MeshRenderer* r : {thisRenderer.get(), childRenderer.get()})
        if (r)
            if (eng::Material* m = r->material()) m->color = c;
}

void CheckWarn::startClignote() {
    isActive = true;
    paint(color1);
}

void CheckWarn::stopClignote(bool desactive) {
    isActive = false;
    paint(color2);
    if (desactive) gameObject()->SetActive(false);
}

void CheckWarn::OnTriggerEnter(eng::Collider& other) {
    if (!isActive || other.layer() != kPlayerCarLayer) return;
    if (CheckMain* course = myCheckmain.get()) course->validCheckPoint();
}
