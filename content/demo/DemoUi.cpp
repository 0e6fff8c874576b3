#include "content/demo/DemoUi.h"

namespace eng::demo {

// Filled in once the UI and audio modules are available.
void buildDemoUi() {}

}  // namespace eng::demo
