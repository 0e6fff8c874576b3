#include "game/ui/WidgetGeometry.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace WidgetGeometry {

eng::ui::RectTransform* StartRect(eng::Component& widget, const char* widgetName) {
    auto* rt = widget.GetComponent<eng::ui::RectTransform>();
    if (!rt) eng::logLine(std::string(widgetName) + " on " + widget.gameObject()->name + " has no rect transform");
    return rt;
}

}  // namespace WidgetGeometry
