// Outside text as a feed record: an error with a message, or a record that
// writes back to JSON and reads back equal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto r = eng::readJson<FuzzFeed>(text);
    if (!r.ok()) {
        FUZZ_CHECK(r.value == FuzzFeed{});
        return 0;
    }
    const auto back = eng::readJson<FuzzFeed>(eng::writeJson(r.value));
    FUZZ_CHECK(back.ok());
    // Text that was valid UTF-8 on the way in is unchanged on the way out.
    FUZZ_CHECK(back.value == r.value);
    return 0;
}
