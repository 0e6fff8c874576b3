#include "engine/ui/retained/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"

namespace eng::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::drawColor(float groupAlpha) const {
    Color c = multiply(color, tint_);
    c.a *= groupAlpha;
    return c;
}

}  // namespace eng::ui
