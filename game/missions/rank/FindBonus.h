#pragma once
// The star pickup popup; removes itself 8 s after creation.
#include "engine/scene/Behaviour.h"

namespace eng::ui {
class Text;
}

class FindBonus : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Text> txtText, txtText2;
    void Start() override;
};
