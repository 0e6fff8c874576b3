// Draws the desktop icon: a police badge (a blue shield in a gold rim) with
// a patrol car seen from the front under its light bar. One PNG per size,
// each drawn at that size so small icons stay sharp.
//   app_icon OUTPUT_DIR SIZE...   writes OUTPUT_DIR/patrolcity-SIZE.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/gui/PictureCanvas.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"

namespace {

using content::PictureCanvas;
using eng::Color;
using eng::Vec2;

// The shield: a rounded top block over a point, inset by `in` (fractions of the side).
PictureCanvas::Distance shield(float s, float in) {
    const float i = in * s;
    return PictureCanvas::unite(PictureCanvas::roundRect({s * 0.12f + i, s * 0.06f + i}, {s * 0.88f - i, s * 0.6f}, s * 0.1f),
                                PictureCanvas::triangle({s * 0.12f + i, s * 0.52f}, {s * 0.88f - i, s * 0.52f}, {s * 0.5f, s * 0.95f - i * 1.6f}));
}

eng::Image drawIcon(int n) {
    const float s = float(n);
    PictureCanvas pc(n);
    const Color gold{1.f, 0.8f, 0.3f, 1}, goldDark{0.7f, 0.48f, 0.1f, 1};
    pc.fill(shield(s, 0), PictureCanvas::vertical(0, s, gold, goldDark));
    pc.fill(shield(s, 0.05f), PictureCanvas::vertical(0, s, {0.18f, 0.38f, 0.9f, 1}, {0.04f, 0.1f, 0.36f, 1}));

    // The car from the front: roof, body, windscreen, lamps, wheels.
    const Color body{0.96f, 0.97f, 1.f, 1}, dark{0.06f, 0.07f, 0.1f, 1};
    pc.fill(PictureCanvas::roundRect({s * 0.3f, s * 0.34f}, {s * 0.7f, s * 0.5f}, s * 0.05f), body);
    pc.fill(PictureCanvas::roundRect({s * 0.22f, s * 0.46f}, {s * 0.78f, s * 0.64f}, s * 0.05f), body);
    pc.fill(PictureCanvas::roundRect({s * 0.34f, s * 0.37f}, {s * 0.66f, s * 0.47f}, s * 0.025f), {0.2f, 0.32f, 0.5f, 1});
    pc.fill(PictureCanvas::roundRect({s * 0.24f, s * 0.62f}, {s * 0.34f, s * 0.72f}, s * 0.02f), dark);
    pc.fill(PictureCanvas::roundRect({s * 0.66f, s * 0.62f}, {s * 0.76f, s * 0.72f}, s * 0.02f), dark);
    pc.fill(PictureCanvas::circle({s * 0.3f, s * 0.54f}, s * 0.035f), {1.f, 0.92f, 0.55f, 1});
    pc.fill(PictureCanvas::circle({s * 0.7f, s * 0.54f}, s * 0.035f), {1.f, 0.92f, 0.55f, 1});
    pc.fill(PictureCanvas::roundRect({s * 0.4f, s * 0.52f}, {s * 0.6f, s * 0.58f}, s * 0.015f), {0.1f, 0.2f, 0.5f, 1});
    // The light bar, red and blue.
    pc.fill(PictureCanvas::roundRect({s * 0.36f, s * 0.27f}, {s * 0.5f, s * 0.34f}, s * 0.02f), {0.95f, 0.15f, 0.15f, 1});
    pc.fill(PictureCanvas::roundRect({s * 0.5f, s * 0.27f}, {s * 0.64f, s * 0.34f}, s * 0.02f), {0.2f, 0.45f, 1.f, 1});
    return pc.take();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: app_icon OUTPUT_DIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "app_icon: size %s is not between 16 and 1024\n", argv[i]);
            return 2;
        }
        const std::string path = std::string(argv[1]) + "/patrolcity-" + std::to_string(size) + ".png";
        if (!eng::writeFileAtomic(path, eng::encodePng(drawIcon(size)))) {
            std::fprintf(stderr, "app_icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
