#pragma once
// The cross-promotion state: feeds of numbered slots, each holding lettered
// adverts. Plain data; IAS_Manager owns the live copy.
#include <cstdint>
#include <string>
#include <vector>

class AdData {
public:
    AdData() = default;
    explicit AdData(char16_t letter) : slotChar(letter) {}

    char16_t slotChar = 0;
    std::string fileName;  // "1a.png": built from the parsed slot, never taken from the feed as is
    bool isTextureFileCached = false;
    bool isTextureReady = false;
    bool isInstalled = false;
    bool isSelf = false;
    bool isActive = false;
    bool isDownloading = false;
    std::int64_t lastUpdated = 0;
    std::int64_t newUpdateTime = 0;
    std::string imgUrl, adUrl, packageName;
    int adTextureId = -1;
};

class AdSlotData {
public:
    AdSlotData() = default;
    explicit AdSlotData(int number) : slotInt(number) {}

    int slotInt = 0;
    std::vector<AdData> advert;  // kept in letter order, so a gap (a, c) still rotates a, c
    int lastSlotId = 0;          // position in `advert` of the advert shown last
};

class AdJsonFileData {
public:
    std::vector<AdSlotData> slotInts;
};

using IAS_AdvertData = std::vector<AdJsonFileData>;
