#include "app/EventDelivery.h"

#include "app/ApplicationEvents.h"
#include "app/PointerRouting.h"
#include "engine/input/InputSystem.h"

void EventDelivery::operator()(const eng::PlatformEvent& e) {
    for (const eng::InputEvent& decoded : input_.handleEvent(e)) routePointerEvent(decoded, ui_);
    lifecycle_.handle(e);
}
