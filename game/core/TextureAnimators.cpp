#include "game/core/TextureAnimators.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

void TextureAnimatorLac::Start() {
    auto* r = GetComponent<eng::MeshRenderer>();
    if (!r) return;
    if (auto shared = r->sharedMaterial()) shared->setMainTextureOffset({0, 0});
    material_ = r->material();  // own instance from here on
}

void TextureAnimatorLac::Update() {
    if (!material_) return;
    ++frame_;
    if (frameSkip > 0 && frame_ % frameSkip != 0) return;
    const float dt = eng::Time::deltaTime();
    constexpr float kTwoPi = 6.2831855f;
    phase_.x += dt * Speed.x;
    phase_.y += dt * Speed.y;
    if (phase_.x > kTwoPi) phase_.x = 0;
    if (phase_.y > kTwoPi) phase_.y = 0;
    material_->setMainTextureOffset({std::cos(phase_.x) * Amplitude.x, std::cos(phase_.y) * Amplitude.y});
}

eng::Material* Red_UVScroller::slotMaterial() {
    auto* r = GetComponent<eng::MeshRenderer>();
    if (!r) return nullptr;
    auto mats = r->sharedMaterials();
    if (targetMaterialSlot < 0 || targetMaterialSlot >= int(mats.size()) || !mats[std::size_t(targetMaterialSlot)]) return nullptr;
    if (targetMaterialSlot == 0) return r->material();
    // Other slots get their own copy the first time, so the scroll stays on this renderer.
    auto& m = mats[std::size_t(targetMaterialSlot)];
    if (m.use_count() > 1) {
        m = m->clone();
        r->setSharedMaterials(mats);
    }
    return m.get();
}

void Red_UVScroller::OnEnable() {
    offset_ = {0, 0};
    if (eng::Material* m = slotMaterial()) apply(*m, offset_);
}

void Red_UVScroller::Update() {
    eng::Material* m = slotMaterial();
    if (!m) return;
    offset_ += eng::Vec2(speedX, speedY) * eng::Time::deltaTime();
    apply(*m, offset_);
}

void Red_UVScroller::apply(eng::Material& m, const eng::Vec2& offset) { m.setTextureOffset("_MainTex", offset); }

void Red_UVScroller_refr::apply(eng::Material& m, const eng::Vec2& offset) {
    m.setTextureOffset("_DistortTex", offset);
    m.setTextureOffset("_RefractionLayer", offset);
}
