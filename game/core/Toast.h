#pragma once
// A short message box: shows a text for 4 seconds, then hides again.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Text.h"

class Toast : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Text> toastText;  // found among the children when not set
    float count = 0.f;

    void Awake() override;
    void Update() override;
    void showToast(const std::string& msg);

private:
    void setShown(bool shown);
};
