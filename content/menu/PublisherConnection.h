#pragma once
// Connects this platform's publisher bridge (the desktop one) to the game,
// once per process; later calls do nothing.
namespace content {
void connectPublisherBridge();
}
