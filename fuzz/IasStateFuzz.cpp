// The saved advert state: decoding any bytes never crashes; what decodes
// names only its own cache files, re-encodes to the very same bytes (one
// layout, nothing trailing), and carries no picture state of a run.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <span>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/io/FileIO.h"
#include "game/ads/IAS_Feed.h"
#include "game/ads/IAS_StateCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The bytes as stored, and the same bytes read as the Base64 text of the profile.
    (void)ias::DecodeStateText(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto state = ias::DecodeState(bytes);
    if (!state) return 0;
    for (const AdJsonFileData& feed : *state)
        for (const AdSlotData& slot : feed.slotInts) {
            FUZZ_CHECK(slot.advert.empty() ? slot.lastSlotId == 0 : slot.lastSlotId >= 0 && slot.lastSlotId < int(slot.advert.size()));
            for (const AdData& ad : slot.advert) {
                FUZZ_CHECK(eng::isSafeFileName(ias::CacheFilePath(ad.fileName)));
                FUZZ_CHECK(!ad.isTextureReady && !ad.isDownloading && ad.adTextureId == -1 && ad.lastUpdated == 0);
            }
        }
    const auto again = ias::EncodeState(*state);
    FUZZ_CHECK(again.size() == size && std::equal(again.begin(), again.end(), data));
    return 0;
}
