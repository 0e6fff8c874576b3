#include "game/ui/Clignote.h"

void Clignote::Start() {
    trigger = false;
    if (isWarning) Warn1();
}

void Clignote::paint(const eng::Color& c) {
    if (auto* r = allRenderer.get())
        if (eng::Material* m = r->material()) m->color = c;
}

void Clignote::Warn1() {
    if (!isWarning) return;  // a step left over from before setWarning(false)
    trigger = !trigger;
    if (trigger) {
        paint(colorWarn);
        Invoke("Warn1", 1.f);
    } else {
        paint(eng::Color::white());
        Invoke("Warn1", 0.6f);
    }
}

void Clignote::setWarning(bool iswarn) {
    if (iswarn) {
        // Restart from the warning colour with exactly one step pending.
        CancelInvoke("Warn1");
        isWarning = true;
        trigger = false;
        Warn1();
    } else {
        isWarning = false;
        paint(eng::Color::white());
    }
}
