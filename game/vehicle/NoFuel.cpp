#include "game/vehicle/NoFuel.h"

#include "engine/scene/GameObject.h"

void NoFuel::Awake() { eng::Destroy(gameObject(), kLifetime); }
