#pragma once
// Writes a clip as a 16-bit PCM WAV file, for listening to synthesised clips.
#include <string>

#include "engine/audio/AudioClip.h"

namespace bench {

bool writeWav(const std::string& path, const eng::AudioClip& clip);

}  // namespace bench
