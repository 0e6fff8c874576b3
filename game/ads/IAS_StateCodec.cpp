#include "game/ads/IAS_StateCodec.h"

#include <algorithm>

#include "engine/io/Base64.h"
#include "game/ads/IAS_Feed.h"

namespace ias {
namespace {

constexpr std::uint8_t kCached = 1, kInstalled = 2, kSelf = 4, kActive = 8, kKnownFlags = 15;

class Writer {
public:
    std::vector<std::uint8_t> out;
    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v) { uint(v, 2); }
    void i32(std::int32_t v) { uint(std::uint32_t(v), 4); }
    void i64(std::int64_t v) { uint(std::uint64_t(v), 8); }
    void str(const std::string& s) {
        const std::size_t n = std::min(s.size(), kMaxStringBytes);
        u16(std::uint16_t(n));
        out.insert(out.end(), s.begin(), s.begin() + std::ptrdiff_t(n));
    }

private:
    void uint(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    }
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : bytes_(b) {}
    bool u8(std::uint8_t& v) { return uint(v, 1); }
    bool u16(std::uint16_t& v) { return uint(v, 2); }
    bool i32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!uint(u, 4)) return false;
        v = std::int32_t(u);
        return true;
    }
    bool i64(std::int64_t& v) {
        std::uint64_t u = 0;
        if (!uint(u, 8)) return false;
        v = std::int64_t(u);
        return true;
    }
    bool str(std::string& s) {
        std::uint16_t n = 0;
        if (!u16(n) || n > kMaxStringBytes || bytes_.size() - pos_ < n) return false;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return true;
    }
    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    template <class T>
    bool uint(T& v, std::size_t n) {
        if (bytes_.size() - pos_ < n) return false;
        std::uint64_t acc = 0;
        for (std::size_t i = 0; i < n; ++i) acc |= std::uint64_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += n;
        v = T(acc);
        return true;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

std::optional<IAS_AdvertData> fail(std::string* reason, const char* why) {
    if (reason) *reason = why;
    return std::nullopt;
}

// The file name must be the one the feed reader would have built for this
// slot and letter, so a damaged value cannot name any other file.
bool isOwnFileName(const std::string& name, int slotInt, char16_t letter) {
    const std::string prefix = std::to_string(slotInt) + char(letter);
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    return CacheFileName(slotInt, letter, std::string_view(name).substr(prefix.size())) == name;
}

}  // namespace

std::vector<std::uint8_t> EncodeState(const IAS_AdvertData& data) {
    Writer w;
    w.u8('I'), w.u8('A'), w.u8('S'), w.u8(kStateVersion);
    const std::size_t feeds = std::min(data.size(), kMaxFeeds);
    w.u8(std::uint8_t(feeds));
    for (std::size_t f = 0; f < feeds; ++f) {
        const auto& slots = data[f].slotInts;
        const std::size_t nSlots = std::min(slots.size(), kMaxSlots);
        w.u16(std::uint16_t(nSlots));
        for (std::size_t s = 0; s < nSlots; ++s) {
            const AdSlotData& slot = slots[s];
            const std::size_t nAds = std::min(slot.advert.size(), kMaxAdvertsPerSlot);
            w.i32(slot.slotInt);
            w.i32(nAds == 0 ? 0 : std::clamp(slot.lastSlotId, 0, int(nAds) - 1));
            w.u8(std::uint8_t(nAds));
            for (std::size_t a = 0; a < nAds; ++a) {
                const AdData& ad = slot.advert[a];
                w.u8(std::uint8_t(ad.slotChar));
                w.u8(std::uint8_t((ad.isTextureFileCached ? kCached : 0) | (ad.isInstalled ? kInstalled : 0) |
                                  (ad.isSelf ? kSelf : 0) | (ad.isActive ? kActive : 0)));
                w.i64(ad.newUpdateTime);
                w.str(ad.fileName);
                w.str(ad.imgUrl);
                w.str(ad.adUrl);
                w.str(ad.packageName);
            }
        }
    }
    return std::move(w.out);
}

std::optional<IAS_AdvertData> DecodeState(std::span<const std::uint8_t> bytes, std::string* reason) {
    Reader r(bytes);
    std::uint8_t magic[3] = {}, version = 0, feeds = 0;
    if (!r.u8(magic[0]) || !r.u8(magic[1]) || !r.u8(magic[2]) || !r.u8(version)) return fail(reason, "too short");
    if (magic[0] != 'I' || magic[1] != 'A' || magic[2] != 'S') return fail(reason, "not advert state");
    if (version != kStateVersion) return fail(reason, "other version");
    if (!r.u8(feeds) || feeds > kMaxFeeds) return fail(reason, "bad feed count");
    IAS_AdvertData data(feeds);
    for (auto& feed : data) {
        std::uint16_t nSlots = 0;
        if (!r.u16(nSlots) || nSlots > kMaxSlots) return fail(reason, "bad slot count");
        for (std::uint16_t s = 0; s < nSlots; ++s) {
            AdSlotData slot;
            std::int32_t number = 0, last = 0;
            std::uint8_t nAds = 0;
            if (!r.i32(number) || !r.i32(last) || !r.u8(nAds)) return fail(reason, "truncated slot");
            if (number < 0 || nAds > kMaxAdvertsPerSlot) return fail(reason, "bad slot");
            if (last < 0 || (nAds > 0 && last >= nAds) || (nAds == 0 && last != 0)) return fail(reason, "bad rotation position");
            for (const AdSlotData& other : feed.slotInts)
                if (other.slotInt == number) return fail(reason, "slot twice");
            slot.slotInt = number;
            slot.lastSlotId = last;
            for (std::uint8_t a = 0; a < nAds; ++a) {
                std::uint8_t letter = 0, flags = 0;
                AdData ad;
                if (!r.u8(letter) || !r.u8(flags) || !r.i64(ad.newUpdateTime) || !r.str(ad.fileName) || !r.str(ad.imgUrl) ||
                    !r.str(ad.adUrl) || !r.str(ad.packageName))
                    return fail(reason, "truncated advert");
                // Letters strictly ascending: each once, in the order rotation uses.
                if (letter < 'a' || letter > 'z' || (!slot.advert.empty() && letter <= slot.advert.back().slotChar))
                    return fail(reason, "bad letter");
                if ((flags & ~kKnownFlags) != 0) return fail(reason, "bad flags");
                ad.slotChar = char16_t(letter);
                if (!isOwnFileName(ad.fileName, number, ad.slotChar)) return fail(reason, "bad file name");
                ad.isTextureFileCached = flags & kCached;
                ad.isInstalled = flags & kInstalled;
                ad.isSelf = flags & kSelf;
                ad.isActive = flags & kActive;
                slot.advert.push_back(std::move(ad));
            }
            feed.slotInts.push_back(std::move(slot));
        }
    }
    if (!r.atEnd()) return fail(reason, "trailing bytes");
    return data;
}

std::string EncodeStateText(const IAS_AdvertData& data) { return eng::base64Encode(EncodeState(data)); }

std::optional<IAS_AdvertData> DecodeStateText(std::string_view base64, std::string* reason) {
    if (base64.size() > kMaxStateTextBytes) return fail(reason, "too long");
    auto bytes = eng::base64Decode(base64);
    if (!bytes) return fail(reason, "not Base64");
    return DecodeState(*bytes, reason);
}

}  // namespace ias
