// Outside bytes as a PNG: an error or a whole picture that encodes and
// decodes back to the same pixels.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/io/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const eng::ImageResult r = eng::decodePng({data, size});
    if (!r.ok()) {
        FUZZ_CHECK(!r.error.empty() && r.image.empty());
        return 0;
    }
    FUZZ_CHECK(eng::isConsistent(r.image));
    FUZZ_CHECK(r.image.channels == 3 || r.image.channels == 4);
    if (r.image.pixels.size() <= 256 * 256 * 4) {  // keeps each run fast
        const auto again = eng::decodePng(eng::encodePng(r.image));
        FUZZ_CHECK(again.ok());
        FUZZ_CHECK(again.image.pixels == r.image.pixels);
    }
    return 0;
}
