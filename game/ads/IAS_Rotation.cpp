// Lookups and the rotation: which advert of a slot is current and which
// come next, skipping this game itself, inactive adverts, a package already
// picked, and (while there are others) installed ones.
#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ads/IAS_Manager.h"

namespace {
const IAS_AdvertData& source(const IAS_AdvertData& live, const IAS_AdvertData* custom) { return custom ? *custom : live; }
}  // namespace

bool IAS_Manager::DoesSlotFileIdExist(int f, const IAS_AdvertData* customData) const {
    return f >= 0 && std::size_t(f) < source(advertData, customData).size();
}

const AdSlotData* IAS_Manager::GetAdSlotData(int f, int s, const IAS_AdvertData* customData) const {
    if (!DoesSlotFileIdExist(f, customData)) return nullptr;
    for (const AdSlotData& slot : source(advertData, customData)[std::size_t(f)].slotInts)
        if (slot.slotInt == s) return &slot;
    return nullptr;
}

AdSlotData* IAS_Manager::GetAdSlotData(int f, int s) {
    return const_cast<AdSlotData*>(static_cast<const IAS_Manager*>(this)->GetAdSlotData(f, s, nullptr));
}

bool IAS_Manager::DoesSlotIntExist(int f, int s, const IAS_AdvertData* customData) const {
    return GetAdSlotData(f, s, customData) != nullptr;
}

int IAS_Manager::GetSlotIndex(int f, int s, const IAS_AdvertData* customData) const {
    const AdSlotData* slot = GetAdSlotData(f, s, customData);
    return slot ? int(slot - source(advertData, customData)[std::size_t(f)].slotInts.data()) : -1;
}

const AdData* IAS_Manager::GetAdDataByChar(int f, int s, char16_t c, const IAS_AdvertData* customData) const {
    const AdSlotData* slot = GetAdSlotData(f, s, customData);
    if (!slot || c == 0) return nullptr;
    for (const AdData& ad : slot->advert)
        if (ad.slotChar == c) return &ad;
    return nullptr;
}

AdData* IAS_Manager::GetAdDataByChar(int f, int s, char16_t c) {
    return const_cast<AdData*>(static_cast<const IAS_Manager*>(this)->GetAdDataByChar(f, s, c, nullptr));
}

bool IAS_Manager::DoesSlotCharExist(int f, int s, char16_t c, const IAS_AdvertData* customData) const {
    return GetAdDataByChar(f, s, c, customData) != nullptr;
}

int IAS_Manager::GetAdIndex(int f, int s, char16_t c, const IAS_AdvertData* customData) const {
    const AdSlotData* slot = GetAdSlotData(f, s, customData);
    const AdData* ad = GetAdDataByChar(f, s, c, customData);
    return ad ? int(ad - slot->advert.data()) : -1;
}

const AdData* IAS_Manager::GetAdData(int f, int s, int offset, const IAS_AdvertData* customData) const {
    return GetAdDataByChar(f, s, GetSlotChar(f, s, offset, customData), customData);
}

bool IAS_Manager::IsPackageInstalled(std::string_view packageName) const {
    std::string lower(packageName);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return std::any_of(installedApps.begin(), installedApps.end(), [&](const std::string& app) { return lower.find(app) != std::string::npos; });
}

int IAS_Manager::GetUniqueUsableAdCount(int f, int s, const IAS_AdvertData* customData) const {
    const AdSlotData* slot = GetAdSlotData(f, s, customData);
    if (!slot) return 0;
    std::vector<std::string_view> packages;
    for (const AdData& ad : slot->advert)
        if (!ad.isSelf && ad.isActive && std::find(packages.begin(), packages.end(), ad.packageName) == packages.end())
            packages.push_back(ad.packageName);
    return int(packages.size());
}

char16_t IAS_Manager::GetSlotChar(int f, int s, int offset, const IAS_AdvertData* customData) const {
    const AdSlotData* slot = GetAdSlotData(f, s, customData);
    if (!slot || slot->advert.empty()) return 0;
    // Adverts are kept in letter order, so a position is a letter even with gaps.
    const int n = int(slot->advert.size());
    const long long L = slot->lastSlotId;
    if (customData || offset < 0) {
        const long long v = (offset + L + 1) % n;
        return v < 0 ? char16_t(0) : slot->advert[std::size_t(v)].slotChar;
    }
    long long skips = 0;
    std::vector<std::string_view> used;
    long long accepted = 0;
    bool stop = false;
    while (!stop) {
        accepted += 1;
        for (;;) {
            const AdData& a = slot->advert[std::size_t(std::llabs(accepted + skips + L) % n)];
            const bool unusable = a.isSelf || !a.isActive || std::find(used.begin(), used.end(), a.packageName) != used.end() ||
                                  (skips <= n && a.isInstalled);
            if (!unusable) {
                used.push_back(a.packageName);
                break;
            }
            if (++skips >= 2LL * n) {
                stop = true;
                break;
            }
        }
        if (stop || accepted > offset || skips >= 2LL * n) break;
    }
    const long long v = (offset + skips + L + 1) % n;
    if (advancedLogging) log("WantedSlotCharId: " + std::to_string(v));
    if (GetUniqueUsableAdCount(f, s, customData) < offset && v + 1 - offset < 0) return 0;
    return slot->advert[std::size_t(v)].slotChar;
}

void IAS_Manager::IncSlotChar(int f, int s, const IAS_AdvertData* customData) {
    if (std::find(blacklistedSlots.begin(), blacklistedSlots.end(), s) != blacklistedSlots.end()) return;
    if (!customData) {
        const char16_t c = GetSlotChar(f, s, 0);
        AdSlotData* slot = GetAdSlotData(f, s);
        const int index = GetAdIndex(f, s, c);
        if (slot && index >= 0) slot->lastSlotId = index;
        if (advancedLogging) log("Last char was " + std::string(1, char(c)));
    }
    StartCoroutine(DownloadAdTexture(f, s));
}

void IAS_Manager::RefreshActiveAdSlots() {
    for (int f = 0; DoesSlotFileIdExist(f); ++f) RefreshActiveAdSlots(f);
}

void IAS_Manager::RefreshActiveAdSlots(int jsonFileId, const IAS_AdvertData* customData) {
    for (int s = 1; DoesSlotIntExist(jsonFileId, s, customData); ++s) refreshOwnBanners(jsonFileId, s, false, customData);
}

void IAS_Manager::RandomizeAdSlots(int jsonFileId, IAS_AdvertData& newData) {
    if (jsonFileId < 0 || std::size_t(jsonFileId) >= newData.size()) return;
    for (AdSlotData& slot : newData[std::size_t(jsonFileId)].slotInts) {
        // Only slots new to this feed: a slot already shown keeps its place.
        if (DoesSlotIntExist(jsonFileId, slot.slotInt)) continue;
        slot.lastSlotId = eng::Random::global().range(0, int(slot.advert.size()) - 1);
    }
}

void IAS_Manager::refreshOwnBanners(int f, int s, bool forceChangeActive, const IAS_AdvertData* customData) {
    if (!DoesSlotIntExist(f, s, customData)) {
        if (advancedLogging) log("Refresh failed, blacklisted? Slot " + std::to_string(s));
        return;
    }
    if (advancedLogging)
        log("Refreshing banners for jsonFileId:" + std::to_string(f) + ", wantedSlotInt: " + std::to_string(s) +
            " has custom data? " + (customData ? "YES" : "NO"));
    IncSlotChar(f, s, customData);
    if (forceChangeActive) OnForceChangeWanted.Raise();
}
