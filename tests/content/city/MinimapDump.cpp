// Writes the minimap of a seed's city as a PNG, for looking at it: not a test.
// usage: city_minimap_dump <out.png> [seed]
#include <cstdio>
#include <fstream>
#include <string>

#include "content/city/CityLayout.h"
#include "content/city/MinimapRenderer.h"
#include "engine/io/ImageCodec.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.png> [seed]\n", argv[0]);
        return 2;
    }
    std::uint64_t seed = argc > 2 ? std::stoull(argv[2]) : 20261222;
    auto png = eng::encodePng(city::renderMinimap(city::generateCity(seed)));
    std::ofstream(argv[1], std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return png.empty() ? 1 : 0;
}
