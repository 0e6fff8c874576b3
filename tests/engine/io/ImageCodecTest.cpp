// JPEG and PNG through encode and decode, and the decoders' answers to damage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "ArithmeticJpeg.h"
#include "TestPictures.h"
#include "engine/io/ImageCodec.h"

using namespace eng;

namespace {
enum class Format { Png, Jpeg };

std::vector<std::uint8_t> encode(Format f, const Image& img) { return f == Format::Png ? encodePng(img) : encodeJpeg(img, 75); }

std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void putBig32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24), p[1] = std::uint8_t(v >> 16), p[2] = std::uint8_t(v >> 8), p[3] = std::uint8_t(v);
}

// Rewrites the size in IHDR (and its CRC, so only the size check can refuse it).
std::vector<std::uint8_t> pngClaimingSize(std::vector<std::uint8_t> png, std::uint32_t w, std::uint32_t h) {
    // signature(8) length(4) "IHDR"(4) width(4) height(4) ... crc at 8+4+4+13
    putBig32(&png[16], w);
    putBig32(&png[20], h);
    putBig32(&png[29], crc32(&png[12], 17));
    return png;
}

// Rewrites the size in the first start-of-frame marker.
std::vector<std::uint8_t> jpegClaimingSize(std::vector<std::uint8_t> jpg, std::uint16_t w, std::uint16_t h) {
    for (std::size_t i = 2; i + 9 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && (jpg[i + 1] == 0xC0 || jpg[i + 1] == 0xC2)) {
            jpg[i + 5] = std::uint8_t(h >> 8), jpg[i + 6] = std::uint8_t(h);
            jpg[i + 7] = std::uint8_t(w >> 8), jpg[i + 8] = std::uint8_t(w);
            return jpg;
        }
    ADD_FAILURE() << "no start-of-frame marker";
    return jpg;
}
}  // namespace

struct RoundTripCase {
    const char* name;
    Format format;
    int width, height, channels;
    int decodedChannels;
    double maxMeanError;
};

class ImageRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ImageRoundTrip, KeepsSizeAndColours) {
    const auto& c = GetParam();
    const Image src = gradientPicture(c.width, c.height, c.channels);
    const auto bytes = encode(c.format, src);
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(c.format == Format::Png ? looksLikePng(bytes) : looksLikeJpeg(bytes));

    // The receiving picture starts at another size: decoding replaces it.
    Image texture(1024, 1024, 3);
    ImageResult r = decodeImage(bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    texture = std::move(r.image);
    EXPECT_EQ(texture.width, c.width);
    EXPECT_EQ(texture.height, c.height);
    EXPECT_EQ(texture.channels, c.decodedChannels);
    ASSERT_EQ(texture.pixels.size(), std::size_t(c.width) * c.height * c.decodedChannels);

    if (c.channels == 1) {  // grey is widened: every channel carries the grey value
        for (int ch = 0; ch < 3; ++ch)
            for (int x = 0; x < c.width; x += 7) ASSERT_EQ(texture.at(x, 3)[ch], src.at(x, 3)[0]);
    } else {
        EXPECT_LE(meanError(src, texture, std::min(c.channels, c.decodedChannels)), c.maxMeanError);
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, ImageRoundTrip,
                         ::testing::Values(RoundTripCase{"JpegRgbQ75", Format::Jpeg, 512, 256, 3, 3, 3.0},
                                           RoundTripCase{"JpegFromRgbaDropsAlpha", Format::Jpeg, 96, 64, 4, 3, 3.0},
                                           RoundTripCase{"JpegOddSize", Format::Jpeg, 33, 17, 3, 3, 4.0},
                                           RoundTripCase{"PngRgba", Format::Png, 300, 200, 4, 4, 0.0},
                                           RoundTripCase{"PngRgb", Format::Png, 64, 48, 3, 3, 0.0},
                                           RoundTripCase{"PngGrey", Format::Png, 40, 30, 1, 3, 0.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ImageCodec, JpegQualityChangesTheFile) {
    const Image src = gradientPicture(128, 128, 3);
    const auto low = encodeJpeg(src, 10), high = encodeJpeg(src, 95);
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
    EXPECT_LT(low.size(), high.size());
    const auto lowBack = decodeJpeg(low), highBack = decodeJpeg(high);
    ASSERT_TRUE(lowBack.ok() && highBack.ok());
    EXPECT_LT(meanError(src, highBack.image, 3), meanError(src, lowBack.image, 3));
}

TEST(ImageCodec, EncodersRefuseInconsistentPictures) {
    std::vector<Image> bad(3);
    bad[0] = Image(8, 8, 3);
    bad[0].pixels.resize(10);
    bad[1] = Image(4, 4, 3);
    bad[1].channels = 2;
    // bad[2] stays empty
    for (const Image& img : bad) {
        EXPECT_TRUE(encodePng(img).empty());
        EXPECT_TRUE(encodeJpeg(img, 75).empty());
    }
}

struct DamageCase {
    Format format;
    const char* what;
};

class ImageDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    std::vector<std::uint8_t> good() const { return encode(GetParam().format, gradientPicture(64, 48, 3)); }
    ImageResult decode(std::span<const std::uint8_t> b, ImageLimits l = {}) const {
        return GetParam().format == Format::Png ? decodePng(b, l) : decodeJpeg(b, l);
    }
    static void expectRefused(const ImageResult& r, const std::string& context) {
        EXPECT_FALSE(r.ok()) << context;
        EXPECT_FALSE(r.error.empty()) << context;
        EXPECT_TRUE(r.image.empty()) << context << ": a refused picture must not be half filled";
    }
};

TEST_P(ImageDamage, TruncatedAtEveryCutPointIsAnError) {
    const auto bytes = good();
    ASSERT_GT(bytes.size(), 100u);
    for (std::size_t cut : {std::size_t(1), std::size_t(4), std::size_t(8), std::size_t(20), std::size_t(33), bytes.size() / 4,
                            bytes.size() / 2, bytes.size() - 20, bytes.size() - 2}) {
        std::span<const std::uint8_t> part(bytes.data(), cut);
        expectRefused(decode(part), "cut at " + std::to_string(cut) + " of " + std::to_string(bytes.size()));
        expectRefused(decodeImage(part), "sniffed, cut at " + std::to_string(cut));
    }
}

TEST_P(ImageDamage, ZeroBytesAndGarbageAreErrors) {
    expectRefused(decode({}), "zero bytes");
    expectRefused(decodeImage({}), "zero bytes, sniffed");
    std::vector<std::uint8_t> garbage(5000);
    std::uint32_t s = 7;
    for (auto& b : garbage) b = std::uint8_t((s = s * 1103515245u + 12345u) >> 16);
    expectRefused(decode(garbage), "garbage");
    // Garbage behind a valid signature reaches the real decoder.
    auto bytes = good();
    for (std::size_t i = 40; i < bytes.size(); ++i) bytes[i] = garbage[i % garbage.size()];
    expectRefused(decode(bytes), "garbage after the header");
}

TEST_P(ImageDamage, HeaderClaimingAHugeSizeIsRefusedBeforeDecoding) {
    const auto bytes = good();
    const auto huge = GetParam().format == Format::Png ? pngClaimingSize(bytes, 60000, 60000) : jpegClaimingSize(bytes, 60000, 60000);
    const auto r = decode(huge);
    expectRefused(r, "60000x60000");
    EXPECT_NE(r.error.find("60000x60000"), std::string::npos) << r.error;
}

TEST_P(ImageDamage, SizeLimitIsInclusive) {
    const auto bytes = good();  // 64 x 48
    struct { ImageLimits limits; bool accepted; } cases[] = {
        {{64, 48}, true}, {{8192, 8192}, true}, {{63, 48}, false}, {{64, 47}, false}, {{0, 0}, false}};
    for (const auto& c : cases) {
        const auto r = decode(bytes, c.limits);
        EXPECT_EQ(r.ok(), c.accepted) << c.limits.maxWidth << "x" << c.limits.maxHeight << ": " << r.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, ImageDamage, ::testing::Values(DamageCase{Format::Png, "Png"}, DamageCase{Format::Jpeg, "Jpeg"}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST(ImageCodec, SniffingRefusesOtherFormats) {
    const std::string gif = "GIF89a\x01\x00\x01\x00";
    const auto r = decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size()));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("neither PNG nor JPEG"), std::string::npos) << r.error;
}

namespace {
// The file up to `keep` bytes into its first scan's coded data, closed with
// an end-of-image marker: what a cut-off download that was "repaired" looks like.
std::vector<std::uint8_t> scanCutAndClosed(const std::vector<std::uint8_t>& jpg, std::size_t keep) {
    for (std::size_t i = 2; i + 3 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xDA) {
            const std::size_t data = i + 2 + ((std::size_t(jpg[i + 2]) << 8) | jpg[i + 3]);
            std::vector<std::uint8_t> out(jpg.begin(), jpg.begin() + std::ptrdiff_t(std::min(data + keep, jpg.size() - 2)));
            out.insert(out.end(), {0xFF, 0xD9});
            return out;
        }
    ADD_FAILURE() << "no start-of-scan marker";
    return jpg;
}
}  // namespace

// An arithmetic-coded scan may end early by design, so its decoder fills a
// cut-off picture with grey and reports nothing: such files count as damaged.
TEST(ImageCodec, ACutOffJpegIsDamagedWhateverItsCoding) {
    const auto huffman = encodeJpeg(gradientPicture(16, 16, 3), 50);
    const auto arithmetic = arithmeticCodedJpeg();
    struct { const char* what; std::vector<std::uint8_t> bytes; bool accepted; } cases[] = {
        {"Huffman, whole", huffman, true},
        {"Huffman, scan cut and closed", scanCutAndClosed(huffman, 10), false},
        {"arithmetic, scan cut and closed", scanCutAndClosed(arithmetic, 4), false},
        {"arithmetic, scan cut and closed later", scanCutAndClosed(arithmetic, 10), false},
        {"arithmetic, cut", std::vector<std::uint8_t>(arithmetic.begin(), arithmetic.end() - 8), false},
        {"arithmetic, whole (never written by us, never shown by browsers)", arithmetic, false},
    };
    for (const auto& c : cases) {
        const auto r = decodeJpeg(c.bytes);
        EXPECT_EQ(r.ok(), c.accepted) << c.what << ": " << r.error;
        if (!c.accepted) {
            EXPECT_TRUE(r.image.empty()) << c.what << ": no half-filled picture";
            EXPECT_NE(r.error.find("damaged"), std::string::npos) << c.what << ": " << r.error;
        }
    }
}
