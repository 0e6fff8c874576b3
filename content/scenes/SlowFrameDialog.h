#pragma once
// The slow-frame dialog of the city: hidden until the frame-rate watchdog
// opens it, then offers a lower quality or going on as it is.
namespace content {
void buildSlowFrameDialog();
}
