/*
 * Turns a painted picture into a car's JPEG file and back, with one shared background writer for
 * the slow disk part. Encoding runs on the calling thread, so a picture that cannot be encoded is
 * refused before any write begins. Loading, removing and the synchronous save first wait for a
 * pending background write, so they act on the newest file.
 */
#include "game/garage/PaintedTextureFile.h"

#include "engine/core/Log.h"
#include "engine/io/BackgroundFileWrite.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"

namespace paintfile {

namespace {
// One writer, created on first use, serves all cars, so their saves share one queue and
// saveResult() answers for them together.
eng::BackgroundFileWrite& writer() {
    static eng::BackgroundFileWrite w;
    return w;
}

// The JPEG of `picture`, or nothing (with a log line) when there is nothing to save.
std::vector<std::uint8_t> encoded(const eng::Image& picture, const std::filesystem::path& file) {
    // Having no path fails without a log line; the empty result makes both save functions return
    // false.
    if (file.empty()) return {};
    if (picture.empty() || !eng::isConsistent(picture)) {
        eng::logLine("Painted texture: nothing to save to " + file.string());
        return {};
    }
    std::vector<std::uint8_t> jpeg = eng::encodeJpeg(picture, kJpegQuality);
    if (jpeg.empty()) eng::logLine("Painted texture: encoding failed; " + file.string() + " kept as it was");
    return jpeg;
}
}  // namespace

std::filesystem::path pathFor(const std::string& carId) {
    if (carId.empty()) return {};
    const std::string name = carId + ".jpg";
    if (!eng::isSafeFileName(name)) {
        eng::logLine("Painted texture: car ID '" + carId + "' is not a plain name; no file");
        return {};
    }
    return eng::dataFile(name);
}

std::shared_ptr<eng::Texture> load(const std::filesystem::path& file) {
    waitForSave();
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return nullptr;
    // Two limits are passed along: 32 << 20 = 33,554,432 bytes for the read, then kMaxSide pixels
    // per side for the decoder.
    auto bytes = eng::readFile(file, std::size_t(32) << 20);
    if (!bytes) return nullptr;
    eng::ImageResult decoded = eng::decodeJpeg(*bytes, {kMaxSide, kMaxSide});
    if (!decoded.ok()) {
        eng::logLine("Painted texture " + file.string() + " is damaged (" + decoded.error + "); moved aside");
        eng::moveAside(file);
        return nullptr;
    }
    return eng::Texture::fromImage(std::move(decoded.image), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
}

bool save(const eng::Image& picture, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> jpeg = encoded(picture, file);
    if (jpeg.empty()) return false;
    waitForSave();  // never overtaken by an older save
    return eng::writeFileAtomic(file, jpeg);
}

bool saveInBackground(const eng::Image& picture, const std::filesystem::path& file) {
    std::vector<std::uint8_t> jpeg = encoded(picture, file);
    if (jpeg.empty()) return false;
    // The worker gets the encoded bytes, not the picture, so the caller may move or drop the
    // picture as soon as this returns.
    writer().start(file, std::move(jpeg));
    return true;
}

std::optional<bool> saveResult() { return writer().poll(); }

void waitForSave() { writer().wait(); }

void remove(const std::filesystem::path& file) {
    if (file.empty()) return;
    waitForSave();  // else the pending save would bring the file back
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) eng::logLine("Painted texture: could not remove " + file.string() + ": " + ec.message());
}

}  // namespace paintfile
