// Base64 both ways: decoding accepts exactly what encoding produces.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/io/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto bytes = eng::base64Decode(text)) FUZZ_CHECK(eng::base64Encode(*bytes) == text);
    const auto back = eng::base64Decode(eng::base64Encode(std::span(data, size)));
    FUZZ_CHECK(back && back->size() == size && std::equal(back->begin(), back->end(), data));
    return 0;
}
