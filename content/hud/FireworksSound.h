#pragma once
// The celebration's sound: six firework bangs with their crackle, timed to
// the two volleys of the achievement fireworks (0.2, 0.5, 0.8, 1.2, 1.5 and
// 1.8 s after it starts playing). Synthesised, deterministic.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace content {

std::shared_ptr<eng::AudioClip> synthFireworks();

}  // namespace content
