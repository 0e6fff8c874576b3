#pragma once
// One checkpoint ring of a cone course: lit in colour 1 while it is the ring
// to take next, colour 2 otherwise; it reports the player's passage only
// while lit, so rings count in chain order.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

class CheckMain;

class CheckWarn : public eng::Behaviour {
public:
    eng::Ref<eng::MeshRenderer> thisRenderer;
    eng::Ref<eng::MeshRenderer> childRenderer;  // the ring's "torusgrand", when it has one
    eng::Ref<CheckMain> myCheckmain;
    eng::Ref<CheckWarn> nextCheck;
    eng::Color color1{0.f, 222.f / 255.f, 33.f / 255.f, 130.f / 255.f};
    eng::Color color2{1.f, 1.f, 1.f, 0.25f};
    bool isActive = false;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void startClignote();
    void stopClignote(bool desactive);

private:
    void paint(const eng::Color& c);
};
