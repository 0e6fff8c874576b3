#include "bench/audio/WavFile.h"

#include <cstdint>
#include <fstream>

namespace bench {

namespace {
void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(char((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& f, std::uint16_t v) {
    f.put(char(v & 0xFF));
    f.put(char(v >> 8));
}
}  // namespace

bool writeWav(const std::string& path, const eng::AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const std::uint32_t bytes = std::uint32_t(clip.pcm().size() * 2);
    const std::uint16_t channels = std::uint16_t(clip.channels());
    const std::uint32_t rate = std::uint32_t(clip.frequency());
    f.write("RIFF", 4);
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * channels * 2);
    put16(f, std::uint16_t(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (std::int16_t s : clip.pcm()) put16(f, std::uint16_t(s));
    return bool(f);
}

}  // namespace bench
