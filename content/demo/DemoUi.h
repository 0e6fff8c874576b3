#pragma once
// The demo's 2D layer: an immediate-mode button and label, and a retained
// panel with a Chinese text, a slider and a click sound.
namespace eng::demo {

void buildDemoUi();

}  // namespace eng::demo
