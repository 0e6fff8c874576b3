// TurboJPEG. Warnings (a truncated scan, a corrupt marker) count as errors:
// libjpeg would otherwise hand back a picture padded with grey. Arithmetic-coded
// files are refused, since their truncation raises no warning at all.
#include <turbojpeg.h>

#include <algorithm>
#include <limits>

#include "engine/io/ImageCodec.h"

namespace eng {
namespace {
struct TjHandle {
    tjhandle h;
    explicit TjHandle(tjhandle handle) : h(handle) {}
    ~TjHandle() {
        if (h) tjDestroy(h);
    }
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
};

// Arithmetic coding (SOF9-11, SOF13-15) lets a scan end early by design: the
// decoder pads a cut-off scan with zeros and reports nothing, so a truncated
// picture cannot be told from a whole one. Nothing we write or fetch uses it
// (browsers do not show such files either), so these files count as damaged.
bool usesArithmeticCoding(std::span<const std::uint8_t> b) {
    std::size_t i = 2;  // after SOI
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return false;  // not at a marker: leave the verdict to the decoder
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // start of scan, end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            i += 2;
            continue;
        }
        if ((marker >= 0xC9 && marker <= 0xCB) || (marker >= 0xCD && marker <= 0xCF)) return true;
        i += 2 + ((std::size_t(b[i + 2]) << 8) | b[i + 3]);
    }
    return false;
}

std::string tjMessage(tjhandle h) {
    const char* m = tjGetErrorStr2(h);
    return m && *m ? m : "unknown JPEG error";
}
}  // namespace

ImageResult decodeJpeg(std::span<const std::uint8_t> bytes, ImageLimits limits) {
    ImageResult r;
    if (bytes.empty()) {
        r.error = "JPEG is empty";
        return r;
    }
    TjHandle tj(tjInitDecompress());
    if (!tj.h) {
        r.error = "JPEG decoder unavailable";
        return r;
    }
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.h, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &h, &subsamp, &colorspace) != 0) {
        r.error = "JPEG header unreadable: " + tjMessage(tj.h);
        return r;
    }
    if (usesArithmeticCoding(bytes)) {
        r.error = "JPEG data damaged or unsupported: arithmetic coding cannot show where a picture was cut off";
        return r;
    }
    if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
        r.error = "JPEG size " + std::to_string(w) + "x" + std::to_string(h) + " is outside the limit " +
                  std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
        return r;
    }
    Image out(w, h, 3);
    // LIMITSCANS caps progressive scans, which otherwise let a tiny file cost seconds.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(tj.h, bytes.data(), static_cast<unsigned long>(bytes.size()), out.pixels.data(), w, w * 3, h,
                      TJPF_RGB, flags) != 0) {
        r.error = "JPEG data damaged: " + tjMessage(tj.h);
        return r;
    }
    r.image = std::move(out);
    return r;
}

namespace {
// One encoder per thread, kept with an output buffer of the worst-case size
// for the largest picture so far: repeated saves allocate nothing in libjpeg.
// A buffer for an unusually large picture is not kept.
constexpr unsigned long kKeepBufferUpTo = 16ul << 20;

struct ReusedEncoder {
    TjHandle tj{tjInitCompress()};
    unsigned char* buf = nullptr;
    unsigned long capacity = 0;
    ReusedEncoder() = default;
    ReusedEncoder(const ReusedEncoder&) = delete;
    ReusedEncoder& operator=(const ReusedEncoder&) = delete;
    ~ReusedEncoder() { tjFree(buf); }
    void release() {
        tjFree(buf);
        buf = nullptr;
        capacity = 0;
    }
    bool reserve(int width, int height, int subsamp) {
        const unsigned long need = tjBufSize(width, height, subsamp);
        if (need == static_cast<unsigned long>(-1) || need > static_cast<unsigned long>(std::numeric_limits<int>::max())) return false;
        if (need <= capacity) return true;
        release();
        buf = tjAlloc(static_cast<int>(need));
        capacity = buf ? need : 0;
        return buf != nullptr;
    }
};
}  // namespace

std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality) {
    if (!isConsistent(image)) return {};
    thread_local ReusedEncoder enc;
    const int format = image.channels == 4 ? TJPF_RGBA : image.channels == 3 ? TJPF_RGB : TJPF_GRAY;
    const int subsamp = image.channels == 1 ? TJSAMP_GRAY : TJSAMP_420;
    if (!enc.tj.h || !enc.reserve(image.width, image.height, subsamp)) return {};
    unsigned char* buf = enc.buf;
    unsigned long size = enc.capacity;
    const int rc = tjCompress2(enc.tj.h, image.pixels.data(), image.width, image.width * image.channels, image.height, format,
                               &buf, &size, subsamp, std::clamp(quality, 1, 100), TJFLAG_NOREALLOC);
    std::vector<std::uint8_t> out;
    if (rc == 0 && buf == enc.buf && size <= enc.capacity) out.assign(buf, buf + size);
    if (enc.capacity > kKeepBufferUpTo) enc.release();
    return out;
}

}  // namespace eng
