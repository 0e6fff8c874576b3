/*
 * Gives each body colour and tyre finish a method without arguments, which passes its stored
 * texture to one of two private helpers. The body helper writes to the single Car renderer, the
 * tyre helper to the four tyre renderers. No choice is remembered here: the last texture written
 * to a material is the one that shows.
 */
#pragma once
// Colour presets for a display car: body textures and two tyre finishes,
// meant to be bound to buttons of a scene.
#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

class CarColorChange : public eng::Behaviour {
public:
    eng::Ref<eng::MeshRenderer> Car;
    eng::Ref<eng::MeshRenderer> TireFL, TireFR, TireRL, TireRR;
    std::shared_ptr<eng::Texture> StandardBlack, StandardBlue, StandardGray, StandardGreen, StandardLightBlue, StandardOrange,
        StandardPink, StandardPurple, StandardRed, StandardWhite, StandardYellow;
    std::shared_ptr<eng::Texture> TireSilver, TireBlack;

    void Black() { body(StandardBlack); }
    void Blue() { body(StandardBlue); }
    void Gray() { body(StandardGray); }
    void Green() { body(StandardGreen); }
    void LightBlue() { body(StandardLightBlue); }
    void Orange() { body(StandardOrange); }
    void Pink() { body(StandardPink); }
    void Purple() { body(StandardPurple); }
    void Red() { body(StandardRed); }
    void White() { body(StandardWhite); }
    void Yellow() { body(StandardYellow); }
    void Tire_Silver() { tyres(TireSilver); }
    void Tire_Black() { tyres(TireBlack); }
    void Main() {}

private:
    // A null texture is assigned like any other, so a preset left unset replaces the current main
    // texture with none.
    void body(const std::shared_ptr<eng::Texture>& t);
    void tyres(const std::shared_ptr<eng::Texture>& t);
};
