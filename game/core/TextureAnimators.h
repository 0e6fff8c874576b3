#pragma once
// Texture-offset animations on a renderer's materials: gently moving water
// and steadily scrolling surfaces.
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

// Sways the main texture back and forth (lakes, rivers).
class TextureAnimatorLac : public eng::Behaviour {
public:
    eng::Vec2 Speed{0.1f, 0.1f};
    eng::Vec2 Amplitude{0.02f, 0.02f};
    int frameSkip = 0;

    void Start() override;
    void Update() override;

private:
    eng::Material* material_ = nullptr;
    eng::Vec2 phase_{0, 0};
    int frame_ = 0;
};

// Scrolls "_MainTex" of one material slot.
class Red_UVScroller : public eng::Behaviour {
public:
    int targetMaterialSlot = 0;
    float speedX = 0.5f;
    float speedY = 0.5f;

    void OnEnable() override;
    void Update() override;

protected:
    virtual void apply(eng::Material& m, const eng::Vec2& offset);
    eng::Material* slotMaterial();
    eng::Vec2 offset_{0, 0};
};

// The same scroll for the distortion and refraction layers of a glass-like surface.
class Red_UVScroller_refr : public Red_UVScroller {
protected:
    void apply(eng::Material& m, const eng::Vec2& offset) override;
};
