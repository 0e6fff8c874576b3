#pragma once
// The cross-promotion manager on the persistent object "IASController":
// downloads the advert feed, keeps numbered slots of lettered adverts with a
// rotation position each, caches the pictures in the data folder, keeps its
// state in the saved profile and answers the tiles. The feed addresses are
// paths on the "host.ads" setting; with no host nothing is requested and the
// tiles stay empty.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Http.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "game/ads/IAS_AdData.h"
#include "game/ads/IAS_Event.h"

class IAS_Manager : public eng::Behaviour {
public:
    enum class Platform { Standard = 0, TV = 1 };

    // A handle, not a pointer: a scene torn down without callbacks leaves it empty.
    static inline eng::Ref<IAS_Manager> Instance;
    static inline IAS_Event OnIASImageDownloaded;
    static inline IAS_Event OnForceChangeWanted;

    int internalScriptVersion = 18;
    Platform platform = Platform::Standard;
    std::vector<std::string> jsonUrls{"/ad/1.json"};  // paths on the "host.ads" setting; index = feed number
    int slotIdDecimalOffset = 97;
    std::vector<std::string> installedApps;
    bool useStorageCache = true;
    bool advancedLogging = false;
    int maxAdsToPreload = 3;
    bool logAdImpressions = true, logAdClicks = true;
    std::vector<int> blacklistedSlots;
    int framesUntilIASSave = -1;
    bool hasQuitForceSaveBeenCalled = false;
    IAS_AdvertData advertData;
    std::vector<std::shared_ptr<eng::Texture>> advertTextures;
    std::string bundleId, appVersion;

    // Transfers and pictures from outside are bounded.
    eng::HttpLimits feedLimits{std::chrono::milliseconds(15000), std::chrono::milliseconds(5000), std::size_t(1) << 20, 3};
    eng::HttpLimits pictureLimits{std::chrono::milliseconds(20000), std::chrono::milliseconds(5000), std::size_t(2) << 20, 3};
    eng::ImageLimits pictureSize{2048, 2048};

    static constexpr int kSaveDelayFrames = 15;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- for the tiles and the game ------------------------------------------------
    static void RefreshBanners(int jsonFileId, int wantedSlotInt, bool forceChangeActive = false,
                               const IAS_AdvertData* customData = nullptr);
    static bool IsAdReady(int jsonFileId, int wantedSlotInt, int offset = 0);
    static std::shared_ptr<eng::Texture> GetAdTexture(int jsonFileId, int wantedSlotInt, int offset = 0);
    static std::string GetAdURL(int jsonFileId, int wantedSlotInt, int offset = 0);
    static std::string GetAdPackageName(int jsonFileId, int wantedSlotInt, int offset = 0);
    // A tile (anything with OnIASReady and OnIASForced) hears both notifications
    // while enabled. Held by handle: a scene torn down without callbacks leaves
    // no dangling tile.
    template <class Tile>
    static void AddTile(Tile* tile) {
        const eng::Ref<Tile> self(tile);
        OnIASImageDownloaded.Add(tile, [self] {
            if (Tile* t = self.get()) t->OnIASReady();
            return bool(self);
        });
        OnForceChangeWanted.Add(tile, [self] {
            if (Tile* t = self.get()) t->OnIASForced();
            return bool(self);
        });
    }
    static void RemoveTile(const void* tile) {
        OnIASImageDownloaded.Remove(tile);
        OnForceChangeWanted.Remove(tile);
    }
    static void OnImpression(std::string_view, bool) {}
    static void OnClick(std::string_view, bool) {}

    // --- rotation and lookups ----------------------------------------------------------
    void RefreshActiveAdSlots();
    void RefreshActiveAdSlots(int jsonFileId, const IAS_AdvertData* customData = nullptr);
    void RandomizeAdSlots(int jsonFileId, IAS_AdvertData& newData);
    static IAS_AdvertData DeepCopyAsJsonFileData(const IAS_AdvertData& input) { return input; }
    std::string EncodeIASData() const;
    std::optional<IAS_AdvertData> DecodeIASData(std::string_view rawBase64Data) const;
    void SaveIASData(bool forceSave);
    bool LoadIASData();
    bool IsPackageInstalled(std::string_view packageName) const;
    void UpdateInstalledPackages() {}

    bool DoesSlotFileIdExist(int f, const IAS_AdvertData* customData = nullptr) const;
    bool DoesSlotIntExist(int f, int s, const IAS_AdvertData* customData = nullptr) const;
    bool DoesSlotCharExist(int f, int s, char16_t c, const IAS_AdvertData* customData = nullptr) const;
    int GetSlotIndex(int f, int s, const IAS_AdvertData* customData = nullptr) const;
    int GetAdIndex(int f, int s, char16_t c, const IAS_AdvertData* customData = nullptr) const;
    const AdSlotData* GetAdSlotData(int f, int s, const IAS_AdvertData* customData = nullptr) const;
    AdSlotData* GetAdSlotData(int f, int s);
    const AdData* GetAdData(int f, int s, int offset, const IAS_AdvertData* customData = nullptr) const;
    const AdData* GetAdDataByChar(int f, int s, char16_t c, const IAS_AdvertData* customData = nullptr) const;
    AdData* GetAdDataByChar(int f, int s, char16_t c);
    void IncSlotChar(int f, int s, const IAS_AdvertData* customData = nullptr);
    // The letter of the advert `offset` usable places after the one shown last; 0 when none.
    char16_t GetSlotChar(int f, int s, int offset, const IAS_AdvertData* customData = nullptr) const;
    int GetUniqueUsableAdCount(int f, int s, const IAS_AdvertData* customData = nullptr) const;

    // --- waiting routines ----------------------------------------------------------------
    eng::Routine DownloadAdTexture(int jsonFileId, int wantedSlotInt);
    eng::Routine DownloadIASData(bool cachedDataLoaded);

private:
    void log(const std::string& line) const;
    void refreshOwnBanners(int f, int s, bool forceChangeActive, const IAS_AdvertData* customData);
    // One feed entry into newData; false stops the feed routine.
    bool takeEntry(int f, const struct JsonSlotData& e, IAS_AdvertData& newData, bool& needRandomize, bool& needDownload);
    // The picture from the cache file; false when it is missing or broken.
    bool loadCachedPicture(int f, int s, char16_t c);
    void usePicture(AdData& ad, eng::Image image);
    bool started_ = false;
};
