#pragma once
// A textured quad at the object's position: facing the camera (billboard),
// facing it but kept upright (trees, signs seen from the road), or fixed in
// the object's own x/y plane (a sprite). Billboards with the same texture
// and render mode are drawn together.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace eng {

enum class BillboardFacing { Camera, Upright, Fixed };

class Billboard final : public Behaviour {
public:
    ~Billboard() override { EnabledList<Billboard>::remove(this); }
    std::shared_ptr<Texture> texture;  // null: a soft round dot
    Color color = Color::white();
    Vec2 size{1, 1};
    Vec2 uvMin{0, 0}, uvMax{1, 1};  // source rectangle of an atlas
    BillboardFacing facing = BillboardFacing::Camera;
    RenderMode renderMode = RenderMode::Transparent;

    void OnEnable() override { EnabledList<Billboard>::add(this); }
    void OnDisable() override { EnabledList<Billboard>::remove(this); }
};

}  // namespace eng
