// Writes every synthesised clip as a WAV file into the folder given, to be
// listened to or looked at (sox x.wav -n spectrogram).
#include <cstdio>
#include <string>

#include "bench/audio/WavFile.h"
#include "engine/audio/ClipSynth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const eng::SynthClipInfo& info : eng::synthCatalog()) {
        const auto clip = info.make();
        const std::string path = std::string(argv[1]) + "/" + info.name + ".wav";
        if (!bench::writeWav(path, *clip)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%-18s %6.2f s%s\n", info.name, double(clip->length()), info.loops ? "  loop" : "");
    }
    return failures ? 1 : 0;
}
