#pragma once
// One entry of the workshop's decal list: tapping it chooses its decal.
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Image.h"

class PaintMenu;

class OneDecal : public eng::Behaviour {
public:
    int ID = 0;  // index in the workshop's decal pictures
    eng::Ref<eng::ui::Image> imgDecal;

    void Awake() override;
    void OnClickDecal();

private:
    eng::Ref<PaintMenu> menu_;
};
