// Texture coordinates against pictures and the paint canvas: v = 0 is the
// top row, the canvas and the UI have y up, and no lookup leaves the picture.
#include <gtest/gtest.h>

#include "game/garage/TextureSpace.h"

namespace {

TEST(TextureSpace, CanvasPointsAndTextureCoordinatesRoundTrip) {
    struct Case {
        eng::Vec2 uv;
        eng::Vec3 canvas;  // with an orthographic size of 0.5
    };
    const Case cases[] = {
        {{0, 0}, {-0.5f, 0.5f, 0}},   // the picture's top-left is the canvas's top-left
        {{1, 0}, {0.5f, 0.5f, 0}},
        {{0, 1}, {-0.5f, -0.5f, 0}},
        {{0.5f, 0.5f}, {0, 0, 0}},
        {{0.25f, 0.1f}, {-0.25f, 0.4f, 0}},
    };
    for (const Case& c : cases) {
        const eng::Vec3 p = texspace::canvasPointOf(c.uv, 0.5f);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-6f);
        EXPECT_NEAR(p.y, c.canvas.y, 1e-6f);
        const eng::Vec2 back = texspace::uvOfCanvasPoint(p, 0.5f);
        EXPECT_NEAR(back.x, c.uv.x, 1e-6f);
        EXPECT_NEAR(back.y, c.uv.y, 1e-6f);
    }
}

TEST(TextureSpace, PixelsStayInsideThePicture) {
    struct Case {
        eng::Vec2 uv;
        int x, y;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0, 0}, 0, 0},        {{0.999f, 0.999f}, 279, 279}, {{1, 1}, 279, 279},  // the far edge is the last pixel
        {{1.5f, -0.5f}, 279, 0}, {{0.5f, 0.25f}, 140, 70},  {{nan, nan}, 0, 0},
    };
    for (const Case& c : cases) {
        const texspace::Pixel p = texspace::pixelOf(c.uv, 280, 280);
        EXPECT_EQ(p.x, c.x) << c.uv.x << ", " << c.uv.y;
        EXPECT_EQ(p.y, c.y) << c.uv.x << ", " << c.uv.y;
    }
}

TEST(TextureSpace, UpwardFractionsReadTheTopOfThePictureAtTheTop) {
    // A picture that is red in its top half and blue in its bottom half.
    eng::Image img(8, 8, 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) img.at(x, y)[y < 4 ? 0 : 2] = 255;
    const eng::Color top = texspace::colorAt(img, texspace::uvOfUpwardFraction({0.5f, 0.9f}));
    const eng::Color bottom = texspace::colorAt(img, texspace::uvOfUpwardFraction({0.5f, 0.1f}));
    EXPECT_EQ(top.r, 1.f);
    EXPECT_EQ(bottom.b, 1.f);
    EXPECT_EQ(texspace::colorAt(eng::Image{}, {0.5f, 0.5f}).a, 1.f);
}

}  // namespace
