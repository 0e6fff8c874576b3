#pragma once
// Which car this is and where its paint lives, set in the car asset. The ID
// names the painted-texture file the garage's painter writes for this car.
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class CarInfoInGame : public eng::Behaviour {
public:
    std::string ID;
    eng::Ref<eng::MeshRenderer> BodyRenderer;
    int matIndex = 0;
};
