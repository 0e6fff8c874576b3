/*
 * Rolls once in Awake and, on a hit, schedules two cross-fades by name, the call first and the
 * waiting pose later.
 */
#include "game/menu/ManAnimMenu.h"

#include "engine/core/Random.h"
#include "game/menu/PoseAnimation.h"

ManAnimMenu::ManAnimMenu() {
    // Invoke finds its target by these strings, so they must match the ones used in Awake.
    registerInvocable("AnimPhone", &ManAnimMenu::AnimPhone);
    registerInvocable("AnimWaiting", &ManAnimMenu::AnimWaiting);
}

PoseAnimation* ManAnimMenu::animation() {
    if (!figure) figure = GetComponent<PoseAnimation>();
    return figure.get();
}

void ManAnimMenu::Awake() {
    if (eng::Random::global().range(0, 4) != 1) return;
    Invoke("AnimPhone", kPhoneAfter);
    Invoke("AnimWaiting", kWaitingAfter);
}

void ManAnimMenu::AnimPhone() {
    if (PoseAnimation* a = animation()) a->CrossFade("phonelong", kFade);
}

void ManAnimMenu::AnimWaiting() {
    if (PoseAnimation* a = animation()) a->CrossFade("waiting", kFade);
}
