// Outside bytes as a JPEG: an error or a whole, consistent picture.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/io/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const eng::ImageResult r = eng::decodeJpeg({data, size});
    if (r.ok()) {
        FUZZ_CHECK(r.image.channels == 3);
        FUZZ_CHECK(eng::isConsistent(r.image));
        FUZZ_CHECK(r.image.width <= 8192 && r.image.height <= 8192);
    } else {
        FUZZ_CHECK(!r.error.empty() && r.image.empty());
    }
    return 0;
}
