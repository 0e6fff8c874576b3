// The manager's life: one per process, state from the profile on the first
// frame, one feed download per process, saves a few frames after changes and
// on pause or quit.
#include "game/ads/IAS_Manager.h"

#include "engine/core/Log.h"
#include "game/ads/IAS_StateCodec.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"

void IAS_Manager::log(const std::string& line) const { eng::logLine(line); }

void IAS_Manager::Awake() {
    if (Instance && Instance.get() != this) {
        eng::logLine("IAS_Manager: more than one cross-promotion manager; keeping the first");
    } else {
        Instance = this;
    }
    if (platform == Platform::TV && !jsonUrls.empty()) jsonUrls[0] = "/ad/6.json";
    bundleId = Config::BundleID;
    // The desktop build carries no store version; nothing reads it.
    appVersion.clear();
}

void IAS_Manager::Start() {
    if (Instance.get() != this) return;
    const bool cachedDataLoaded = LoadIASData();
    StartCoroutine(DownloadIASData(cachedDataLoaded));
    // Tiles can show cached adverts before the feed arrives.
    if (cachedDataLoaded) RefreshActiveAdSlots();
}

void IAS_Manager::Update() {
    if (framesUntilIASSave > 0 && --framesUntilIASSave == 0) SaveIASData(true);
}

void IAS_Manager::OnApplicationPause(bool paused) {
    if (!paused) {
        hasQuitForceSaveBeenCalled = false;
        return;
    }
    if (!hasQuitForceSaveBeenCalled) {
        SaveIASData(true);
        hasQuitForceSaveBeenCalled = true;
    }
}

void IAS_Manager::OnDestroy() {
    if (Instance.get() != this) return;
    // The persistent object goes at quit: keep what changed since the last save.
    if (!hasQuitForceSaveBeenCalled && framesUntilIASSave > 0) SaveIASData(true);
    Instance.reset();
}

std::string IAS_Manager::EncodeIASData() const { return ias::EncodeStateText(advertData); }

std::optional<IAS_AdvertData> IAS_Manager::DecodeIASData(std::string_view rawBase64Data) const {
    std::string reason;
    auto data = ias::DecodeStateText(rawBase64Data, &reason);
    if (!data) eng::logLine("Cross-promotion: saved advert state dropped (" + reason + "); it is rebuilt from the feed");
    return data;
}

void IAS_Manager::SaveIASData(bool forceSave) {
    if (!forceSave) {
        framesUntilIASSave = kSaveDelayFrames;
        return;
    }
    framesUntilIASSave = -1;
    profile::Set(profile::advertData, EncodeIASData());
}

bool IAS_Manager::LoadIASData() {
    const std::string text = profile::Get(profile::advertData);
    if (text.empty()) return false;
    auto data = DecodeIASData(text);
    if (!data) return false;
    advertData = std::move(*data);
    return true;
}

// --- the tiles' questions --------------------------------------------------------------

void IAS_Manager::RefreshBanners(int jsonFileId, int wantedSlotInt, bool forceChangeActive, const IAS_AdvertData* customData) {
    if (IAS_Manager* m = Instance.get()) m->refreshOwnBanners(jsonFileId, wantedSlotInt, forceChangeActive, customData);
}

bool IAS_Manager::IsAdReady(int jsonFileId, int wantedSlotInt, int offset) {
    IAS_Manager* m = Instance.get();
    const AdData* ad = m ? m->GetAdData(jsonFileId, wantedSlotInt, offset) : nullptr;
    return ad && ad->isTextureReady && ad->adTextureId >= 0 && std::size_t(ad->adTextureId) < m->advertTextures.size();
}

std::shared_ptr<eng::Texture> IAS_Manager::GetAdTexture(int jsonFileId, int wantedSlotInt, int offset) {
    if (!IsAdReady(jsonFileId, wantedSlotInt, offset)) return nullptr;
    IAS_Manager* m = Instance.get();
    return m->advertTextures[std::size_t(m->GetAdData(jsonFileId, wantedSlotInt, offset)->adTextureId)];
}

std::string IAS_Manager::GetAdURL(int jsonFileId, int wantedSlotInt, int offset) {
    IAS_Manager* m = Instance.get();
    const AdData* ad = m ? m->GetAdData(jsonFileId, wantedSlotInt, offset) : nullptr;
    return ad ? ad->adUrl : std::string();
}

std::string IAS_Manager::GetAdPackageName(int jsonFileId, int wantedSlotInt, int offset) {
    IAS_Manager* m = Instance.get();
    const AdData* ad = m ? m->GetAdData(jsonFileId, wantedSlotInt, offset) : nullptr;
    return ad ? ad->packageName : std::string();
}
