// The painted-texture file as both its readers meet it (the garage's shown
// car and the city's car): which names reach a file, a sound picture, and a
// damaged one that falls back to the factory paint, is kept aside and is
// reported once.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "../../engine/prefs/TempDir.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "game/garage/PaintedTextureFile.h"

namespace {

class PaintedTextureFile : public ::testing::Test {
protected:
    void SetUp() override { eng::DataFolder::setOverride(dir.path); }
    void TearDown() override { eng::DataFolder::reset(); }

    static eng::Image picture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        eng::Image img(w, h, 3);
        for (std::size_t i = 0; i < img.pixels.size(); i += 3) {
            img.pixels[i] = r;
            img.pixels[i + 1] = g;
            img.pixels[i + 2] = b;
        }
        return img;
    }
    void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    int filesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path)) n += e.path().filename().string().starts_with(prefix);
        return n;
    }

    TempDir dir;
};

TEST_F(PaintedTextureFile, OnlyAPlainCarIdNamesAFileInTheDataFolder) {
    EXPECT_EQ(paintfile::pathFor("Car3"), dir.path / "Car3.jpg");
    for (const char* id : {"", "../Car3", "sub/Car3", "/etc/passwd", ".."}) {
        SCOPED_TRACE(id);
        eng::LogCapture log;
        EXPECT_TRUE(paintfile::pathFor(id).empty());
        // No file for a car without an identity is normal; a strange one is worth a line.
        EXPECT_EQ(int(log.lines().size()), *id ? 1 : 0);
        EXPECT_EQ(paintfile::load(paintfile::pathFor(id)), nullptr);
    }
}

TEST_F(PaintedTextureFile, ASavedPictureLoadsBackAsTheBodyTexture) {
    const auto file = paintfile::pathFor("Car3");
    ASSERT_TRUE(paintfile::save(picture(64, 32, 200, 30, 40), file));
    const auto texture = paintfile::load(file);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 32);
    EXPECT_EQ(texture->channels(), 3);
    const std::uint8_t* px = texture->image().at(10, 20);
    EXPECT_NEAR(px[0], 200, 6);
    EXPECT_NEAR(px[1], 30, 6);
    EXPECT_NEAR(px[2], 40, 6);
    // An RGBA canvas is written without its alpha, the same picture.
    eng::Image rgba(8, 8, 4);
    for (std::size_t i = 0; i < rgba.pixels.size(); i += 4) {
        rgba.pixels[i] = 10;
        rgba.pixels[i + 1] = 220;
        rgba.pixels[i + 2] = 10;
        rgba.pixels[i + 3] = 0;
    }
    ASSERT_TRUE(paintfile::save(rgba, file));
    const auto green = paintfile::load(file);
    ASSERT_TRUE(green);
    EXPECT_EQ(green->channels(), 3);
    EXPECT_NEAR(green->image().at(4, 4)[1], 220, 6);
}

TEST_F(PaintedTextureFile, ADamagedPictureIsKeptAsideAndReportedOnce) {
    const std::vector<std::uint8_t> good = eng::encodeJpeg(picture(32, 32, 90, 90, 90), 75);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"cut in half", {good.begin(), good.begin() + long(good.size() / 2)}},
        {"not a picture", {'n', 'o', 't', ' ', 'j', 'p', 'g'}},
        {"empty", {}},
        {"a PNG under the JPEG name", eng::encodePng(picture(4, 4, 1, 2, 3))},
    };
    int asideSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = paintfile::pathFor("Car1");
        write(file, c.bytes);
        eng::LogCapture log;
        EXPECT_EQ(paintfile::load(file), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Car1.jpg"), std::string::npos) << log.lines()[0];
        // Kept for inspection beside the earlier ones, never deleted or overwritten.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(filesStartingWith("Car1.jpg.damaged-"), ++asideSoFar);
        // The next display finds no file: factory paint, nothing more to say.
        log.clear();
        EXPECT_EQ(paintfile::load(file), nullptr);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(PaintedTextureFile, NothingToSaveKeepsTheOldFile) {
    const auto file = paintfile::pathFor("Car2");
    ASSERT_TRUE(paintfile::save(picture(16, 16, 5, 6, 7), file));
    const auto before = eng::readFile(file);
    ASSERT_TRUE(before);
    EXPECT_FALSE(paintfile::save(eng::Image(), file));
    EXPECT_EQ(eng::readFile(file), before);
}

}  // namespace

namespace {

// The save written in the background: the answer comes once, a failure is
// never hidden by a later success, and reading or removing waits for it.
TEST_F(PaintedTextureFile, ABackgroundSaveReportsHowItEnded) {
    const auto file = dir.path / "Car2.jpg";
    const auto nowhere = dir.path / "no-such-folder" / "Car2.jpg";
    struct Case {
        const char* what;
        std::vector<std::filesystem::path> saves;
        bool written;
    };
    const Case cases[] = {
        {"one good save", {file}, true},
        {"into a missing folder", {nowhere}, false},
        {"a failure, then a success", {nowhere, file}, false},
        {"a success, then a failure", {file, nowhere}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        for (const auto& target : c.saves) ASSERT_TRUE(paintfile::saveInBackground(picture(32, 32, 10, 200, 30), target));
        paintfile::waitForSave();
        EXPECT_EQ(paintfile::saveResult(), std::optional<bool>(c.written));
        EXPECT_EQ(paintfile::saveResult(), std::nullopt) << "answered once";
    }
    EXPECT_TRUE(paintfile::load(file)) << "the good saves are on disk";
}

TEST_F(PaintedTextureFile, NothingToSaveStartsNoBackgroundWrite) {
    EXPECT_FALSE(paintfile::saveInBackground(eng::Image(), dir.path / "Car2.jpg"));
    EXPECT_FALSE(paintfile::saveInBackground(picture(8, 8, 1, 2, 3), {}));
    paintfile::waitForSave();
    EXPECT_EQ(paintfile::saveResult(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "Car2.jpg"));
}

TEST_F(PaintedTextureFile, LoadingRightAfterABackgroundSaveSeesTheNewPaintAndRemovingIsFinal) {
    const auto file = dir.path / "Car4.jpg";
    ASSERT_TRUE(paintfile::save(picture(16, 16, 0, 0, 250), file));
    ASSERT_TRUE(paintfile::saveInBackground(picture(16, 16, 250, 0, 0), file));
    auto tex = paintfile::load(file);
    ASSERT_TRUE(tex);
    EXPECT_GT(tex->image().pixels[0], 200) << "the new paint, not the old";
    ASSERT_TRUE(paintfile::saveInBackground(picture(16, 16, 0, 250, 0), file));
    paintfile::remove(file);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the pending save did not bring it back";
    EXPECT_EQ(paintfile::saveResult(), std::optional<bool>(true));
}

}  // namespace

namespace {

// The encoder and its output buffer are kept between saves: pictures of
// growing and shrinking sizes, one after the other, each come back whole.
TEST_F(PaintedTextureFile, SavesOfDifferentSizesInTurnEachLoadBackWhole) {
    struct Case { int w, h, channels; std::uint8_t r; };
    const Case cases[] = {{64, 32, 3, 200}, {1024, 1024, 4, 20}, {16, 16, 3, 120}, {300, 200, 4, 240}, {1024, 1024, 3, 60}};
    const auto file = dir.path / "Car5.jpg";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Image img(c.w, c.h, c.channels);
        for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = (i % std::size_t(c.channels)) == 0 ? c.r : 90;
        ASSERT_TRUE(paintfile::save(img, file));
        const auto tex = paintfile::load(file);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->width(), c.w);
        EXPECT_EQ(tex->height(), c.h);
        EXPECT_NEAR(int(tex->image().pixels[0]), int(c.r), 6);
    }
}

}  // namespace
