/*
 * Collects a star once per profile: Start hides it when its flag is already stored, and the
 * trigger stores the flag before StarsMain adds the payout.
 */
#include "game/missions/rank/StarsOne.h"

#include "engine/physics/Collider.h"
#include "game/core/Partner.h"
#include "game/core/PhysicsProps.h"
#include "game/core/ProfileKeys.h"
#include "game/missions/rank/StarsMain.h"

void StarsOne::Start() {
    myStars = partner::Find<StarsMain>("MainStars", "Bonus star");
    Available = profile::Get(profile::star(ID)) == 0;
    if (!Available) gameObject()->SetActive(false);
}

void StarsOne::OnTriggerEnter(eng::Collider& other) {
    if (!Available || other.layer() != kPlayerCarLayer) return;
    // Marked before paying, so the payout's flush carries the flag with it.
    Available = false;
    profile::Set(profile::star(ID), 1);
    // Without a StarsMain no payout follows to flush the profile, so the flag is flushed here.
    if (StarsMain* stars = myStars.get()) stars->GetOneMore(transform().position());
    else profile::Flush();
    gameObject()->SetActive(false);
}
