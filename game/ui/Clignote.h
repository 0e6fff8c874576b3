#pragma once
// A mission marker that blinks between a warning colour (1 s) and white
// (0.6 s) while it is armed; missions read isWarning to know it is.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

class Clignote : public eng::Behaviour {
public:
    bool isWarning = true;
    eng::Color colorWarn = eng::Color(1.f, 0.5f, 0.f, 1.f);
    eng::Ref<eng::MeshRenderer> allRenderer;
    bool trigger = false;

    Clignote() { registerInvocable("Warn1", &Clignote::Warn1); }
    void Start() override;
    void setWarning(bool iswarn);
    void Warn1();

private:
    void paint(const eng::Color& c);
};
