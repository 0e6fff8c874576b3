#include "game/ads/IAS_Feed.h"

#include <charconv>

#include "engine/io/FileIO.h"

namespace ias {
namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isAlnum(char c) { return isDigit(c) || isLower(c) || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::optional<int> ParseSlotInt(std::string_view slotid) {
    std::string digits;
    for (char c : slotid)
        if (isDigit(c)) digits += c;
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<char16_t> ParseSlotChar(std::string_view slotid) {
    std::optional<char16_t> letter;
    for (char c : slotid) {
        if (!isLower(c)) continue;
        if (letter) return std::nullopt;
        letter = char16_t(c);
    }
    return letter;
}

std::string ParsePackageName(std::string_view adurl) {
    const std::size_t at = adurl.find("id=");
    if (at == std::string_view::npos) return {};
    const std::string_view rest = adurl.substr(at + 3);
    return std::string(rest.substr(0, rest.find_first_of("&?")));
}

std::string ParsePictureExtension(std::string_view imgurl) {
    constexpr std::string_view marker = "/uploads/adverts/";
    const std::size_t at = imgurl.find(marker);
    if (at == std::string_view::npos) return {};
    // The first dot after the marker that has letters after it.
    for (std::size_t dot = imgurl.find('.', at + marker.size()); dot != std::string_view::npos; dot = imgurl.find('.', dot + 1)) {
        std::size_t end = dot + 1;
        while (end < imgurl.size() && isAlnum(imgurl[end])) ++end;
        if (end > dot + 1) return std::string(imgurl.substr(dot, end - dot));
    }
    return {};
}

std::string CacheFileName(int slotInt, char16_t slotChar, std::string_view extension) {
    if (slotInt < 0 || slotChar < u'a' || slotChar > u'z') return {};
    if (extension.size() < 2 || extension.size() > kMaxExtensionLength + 1 || extension[0] != '.') return {};
    for (char c : extension.substr(1))
        if (!isAlnum(c)) return {};
    std::string name = std::to_string(slotInt) + char(slotChar) + std::string(extension);
    if (!eng::isSafeFileName(CacheFilePath(name))) return {};
    return name;
}

FeedResult ReadFeed(std::string_view body) {
    FeedResult r;
    if (body.find("There was an error") != std::string_view::npos) {
        r.error = "JSON download error! Serverside system error!";
    } else if (body.empty()) {
        r.error = "JSON download error! Empty JSON!";
    } else if (auto parsed = eng::readJson<JsonFileData>(body); !parsed.ok()) {
        r.error = "JSON data invalid!" + parsed.error;
    } else if (parsed.value.slots.empty()) {
        r.error = "Temp advert data has no slots!";
    } else if (parsed.value.slots.size() > kMaxFeedEntries) {
        r.error = "Temp advert data has too many slots! " + std::to_string(parsed.value.slots.size());
    } else {
        r.data = std::move(parsed.value);
    }
    return r;
}

}  // namespace ias
