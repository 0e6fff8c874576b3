#include "game/core/Toast.h"

#include "engine/core/Time.h"
#include "game/core/Config.h"

void Toast::Awake() {
    Config::myToast = this;
    if (!toastText) toastText = gameObject()->GetComponentInChildren<eng::ui::Text>(true);
    setShown(false);
}

// The box is the toast's children, so the toast itself keeps counting down.
void Toast::setShown(bool shown) {
    for (eng::Transform* child : transform().children()) child->gameObject()->SetActive(shown);
}

void Toast::showToast(const std::string& msg) {
    if (auto* t = toastText.get()) t->text = msg;
    setShown(true);
    count = 4.f;
}

void Toast::Update() {
    if (count <= 0.f) return;
    count -= eng::Time::deltaTime();
    if (count <= 0.f) setShown(false);
}
