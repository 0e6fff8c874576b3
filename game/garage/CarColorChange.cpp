/*
 * Puts a given texture on the car's body or on its four tyres, skipping any renderer or material
 * that is absent.
 */
#include "game/garage/CarColorChange.h"

void CarColorChange::body(const std::shared_ptr<eng::Texture>& t) {
    if (eng::MeshRenderer* r = Car.get())
        if (eng::Material* m = r->material()) m->mainTexture = t;
}

void CarColorChange::tyres(const std::shared_ptr<eng::Texture>& t) {
    for (const auto* tyre : {&TireFL, &TireFR, &TireRL, &TireRR})
        if (eng::MeshRenderer* r = tyre->get())
            if (eng::Material* m = r->material()) m->mainTexture = t;
}
