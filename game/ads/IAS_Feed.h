#pragma once
// The advert feed as the server sends it, and the reading of its entries:
// slot number and letter from "slotid", the package from "adurl", the
// picture's extension from "imgurl". Plain string scanning, no patterns.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/io/Json.h"

struct JsonSlotData {
    // Missing keys stay empty, so an entry without them can be skipped.
    std::optional<std::string> slotid;
    std::int64_t updatetime = 0;
    bool active = false;
    std::optional<std::string> adurl;
    std::optional<std::string> imgurl;
    static constexpr auto jsonFields() {
        return std::tuple{eng::jsonField("slotid", &JsonSlotData::slotid), eng::jsonField("updatetime", &JsonSlotData::updatetime),
                          eng::jsonField("active", &JsonSlotData::active), eng::jsonField("adurl", &JsonSlotData::adurl),
                          eng::jsonField("imgurl", &JsonSlotData::imgurl)};
    }
};

struct JsonFileData {
    std::vector<JsonSlotData> slots;
    // "containers" is sent too but nothing uses it, so it is not read.
    static constexpr auto jsonFields() { return std::tuple{eng::jsonField("slots", &JsonFileData::slots)}; }
};

namespace ias {

// A feed with more entries than this is refused whole: the cache and the
// rotation are sized for a handful of slots of up to 26 adverts.
inline constexpr std::size_t kMaxFeedEntries = 512;
inline constexpr std::size_t kMaxExtensionLength = 5;

// The digits of the slot id as a number ("12b" -> 12); none when there are
// no digits or they do not fit.
std::optional<int> ParseSlotInt(std::string_view slotid);
// The one lower-case letter of the slot id ("12b" -> 'b'); none when there
// is no such letter or more than one ("1ab", "1A").
std::optional<char16_t> ParseSlotChar(std::string_view slotid);
// The text after the first "id=" up to the next '&' or '?'; empty when none.
std::string ParsePackageName(std::string_view adurl);
// The picture's extension after "/uploads/adverts/": the first dot there and
// the letters after it (".png" for ".../uploads/adverts/x.png?v=2"); empty
// when there is none.
std::string ParsePictureExtension(std::string_view imgurl);
// "<slot><letter><ext>" when the extension is a dot and 1-5 letters or
// digits; empty otherwise. The only way a cache file name is made.
std::string CacheFileName(int slotInt, char16_t slotChar, std::string_view extension);
// The name on disk for a cache file name.
inline std::string CacheFilePath(std::string_view fileName) { return "IAS_" + std::string(fileName); }

struct FeedResult {
    JsonFileData data;
    std::string error;  // the log line for a refused feed; empty when usable
};
// The checks of a feed body before any entry is looked at.
FeedResult ReadFeed(std::string_view body);

}  // namespace ias
