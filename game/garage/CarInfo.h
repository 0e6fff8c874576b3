#pragma once
// What the garage knows about one car, set in the car's display asset: its
// identity (profile keys and the painted-texture file), its three ratings,
// how it is locked and where its body paint lives.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

class CarInfo : public eng::Behaviour {
public:
    std::string ID;
    std::string Name;
    float Acc100 = 50;
    float Speed100 = 50;
    float Hand100 = 50;
    std::shared_ptr<eng::Material> MainTexture;  // its main texture is the factory paint
    eng::Ref<eng::MeshRenderer> BodyRenderer;
    int matIndex = 0;
    eng::Color defaultColor = eng::Color::white();
    bool canColor = false;
    int StarToUnlock = 0;  // price in coins; 0 is free
    float Price = 0;
    bool TimeToUnlock = false;
    int TimeToUnlockDay = 1;
    bool DateToUnlock = false;
    // Wheel mounts; 2 and 3 are the rear wheels.
    std::array<eng::Ref<eng::GameObject>, 4> wheels;

    // The body material the paint acts on, or null (logged) when the asset lacks it.
    eng::Material* bodyMaterial() const;
    std::shared_ptr<eng::Material> sharedBodyMaterial() const;
};
