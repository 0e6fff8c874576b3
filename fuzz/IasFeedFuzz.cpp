// An advert feed answer: reading it never crashes, and every cache file name
// made from its entries is a plain name directly inside the data folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/io/FileIO.h"
#include "game/ads/IAS_Feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const ias::FeedResult feed = ias::ReadFeed(body);
    if (!feed.error.empty()) {
        FUZZ_CHECK(feed.data.slots.empty());
        return 0;
    }
    FUZZ_CHECK(feed.data.slots.size() <= ias::kMaxFeedEntries);
    for (const JsonSlotData& e : feed.data.slots) {
        if (!e.slotid || !e.imgurl) continue;
        const auto number = ias::ParseSlotInt(*e.slotid);
        const auto letter = ias::ParseSlotChar(*e.slotid);
        if (letter) FUZZ_CHECK(*letter >= u'a' && *letter <= u'z');
        if (e.adurl) {
            const std::string package = ias::ParsePackageName(*e.adurl);
            FUZZ_CHECK(package.find_first_of("&?") == std::string::npos);
        }
        if (!number || !letter) continue;
        const std::string name = ias::CacheFileName(*number, *letter, ias::ParsePictureExtension(*e.imgurl));
        if (!name.empty()) FUZZ_CHECK(eng::isSafeFileName(ias::CacheFilePath(name)));
    }
    return 0;
}
