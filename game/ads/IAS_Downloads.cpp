// The two waiting routines: the feed, one entry per frame, and the pictures
// of a slot, from the disk cache when it has them. Neither keeps a pointer
// into the advert state across a wait: the feed may replace it meanwhile, so
// each looks its advert up again and drops a result whose advert is gone.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileIO.h"
#include "engine/io/Settings.h"
#include "game/ads/IAS_Feed.h"
#include "game/ads/IAS_Manager.h"
#include "game/ads/IAS_StateCodec.h"

namespace {

std::shared_ptr<eng::HttpRequest> get(const std::string& url, const eng::HttpLimits& limits) {
    if (eng::HttpClient* c = eng::HttpClient::current()) return c->get(url, limits);
    return eng::httpGet(url);  // fails at once, with the reason
}

std::string feedAddress(std::string_view path) {
    std::string base = eng::Settings::get(eng::SettingKeys::adsHost);
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return {};
    if (path.empty() || path.front() != '/') base += '/';
    return base + std::string(path);
}

bool fits(const std::string& s) { return s.size() <= ias::kMaxStringBytes; }

}  // namespace

void IAS_Manager::usePicture(AdData& ad, eng::Image image) {
    advertTextures.push_back(eng::Texture::fromImage(std::move(image), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false}));
    ad.adTextureId = int(advertTextures.size()) - 1;
    ad.isTextureReady = true;
    ad.isDownloading = false;
}

bool IAS_Manager::loadCachedPicture(int f, int s, char16_t c) {
    AdData* ad = GetAdDataByChar(f, s, c);
    const std::string name = ias::CacheFilePath(ad->fileName);
    auto bytes = eng::readDataFile(name, pictureLimits.maxBodyBytes);
    if (bytes) {
        eng::ImageResult picture = eng::decodeImage(*bytes, pictureSize);
        if (picture.ok()) {
            usePicture(*ad, std::move(picture.image));
            return true;
        }
        // Never shown broken: the file goes and the picture is fetched anew.
        eng::logLine("Cross-promotion: cached picture " + name + " is damaged (" + picture.error + "); fetching it again");
        std::error_code ec;
        if (const auto path = eng::dataFile(name); !path.empty()) std::filesystem::remove(path, ec);
    } else if (advancedLogging) {
        log("Cached picture " + name + " is missing");
    }
    ad->isTextureFileCached = false;
    framesUntilIASSave = kSaveDelayFrames;
    return false;
}

eng::Routine IAS_Manager::DownloadAdTexture(int f, int s) {
    co_await eng::NextFrame{};
    const int wanted = s == 1 ? maxAdsToPreload + 1 : 1;
    for (int k = 0; k < wanted; ++k) {
        const AdSlotData* slot = GetAdSlotData(f, s);
        if (!slot || std::size_t(k) >= slot->advert.size()) break;
        const char16_t c = GetSlotChar(f, s, k);
        AdData* a = GetAdDataByChar(f, s, c);
        if (advancedLogging) log("(char: " + std::string(1, char(c)) + ") i was " + std::to_string(k) + (a ? " Load tex for " + a->adUrl : ""));
        if (!a || a->isDownloading) {
            co_await eng::NextFrame{};
            continue;
        }
        if ((a->isTextureReady && a->lastUpdated >= a->newUpdateTime) || a->isSelf || !a->isActive) {
            OnIASImageDownloaded.Raise();
            co_await eng::NextFrame{};
            continue;
        }
        a->isDownloading = true;
        a->lastUpdated = a->newUpdateTime;
        if (a->isTextureFileCached && loadCachedPicture(f, s, c)) {
            OnIASImageDownloaded.Raise();
            co_await eng::NextFrame{};
            continue;
        }
        // Not cached (or the cache failed): fetch it. Until this run ends a
        // failed picture stays "downloading", so it is not asked for again.
        const std::string imgUrl = GetAdDataByChar(f, s, c)->imgUrl;
        const std::string fileName = GetAdDataByChar(f, s, c)->fileName;
        auto req = get(imgUrl, pictureLimits);
        co_await eng::WaitFor(req);
        a = GetAdDataByChar(f, s, c);
        if (!a || a->fileName != fileName || a->imgUrl != imgUrl) co_return;
        if (!req->error.empty() || req->bytes().empty() || req->text().find("There was an error") != std::string_view::npos) {
            if (advancedLogging) log("Picture download error! " + (req->error.empty() ? std::string("empty answer") : req->error));
            co_return;
        }
        eng::ImageResult picture = eng::decodeImage(req->bytes(), pictureSize);
        if (!picture.ok()) {
            eng::logLine("Cross-promotion: picture for " + fileName + " is not usable (" + picture.error + ")");
            co_return;
        }
        if (!eng::writeDataFile(ias::CacheFilePath(fileName), req->bytes())) co_return;
        a->isTextureFileCached = true;
        framesUntilIASSave = kSaveDelayFrames;
        usePicture(*a, std::move(picture.image));
        OnIASImageDownloaded.Raise();
        co_await eng::NextFrame{};
    }
}

bool IAS_Manager::takeEntry(int f, const JsonSlotData& e, IAS_AdvertData& newData, bool& needRandomize, bool& needDownload) {
    if (!e.slotid || !e.adurl || !e.imgurl) {
        if (advancedLogging) log(std::string("Missing slot parameter! ") + (!e.slotid ? "slotid" : !e.adurl ? "adurl" : "imgurl"));
        return true;
    }
    const auto s = ias::ParseSlotInt(*e.slotid);
    if (!s) {
        if (advancedLogging) log("Failed to parse slot int from '" + *e.slotid + "'");
        return false;
    }
    const auto c = ias::ParseSlotChar(*e.slotid);
    if (!c) {
        if (advancedLogging) log("Failed to parse slot char from '" + *e.slotid + "'");
        return false;
    }
    const std::string fileName = ias::CacheFileName(*s, *c, ias::ParsePictureExtension(*e.imgurl));
    if (fileName.empty() || !fits(*e.adurl) || !fits(*e.imgurl)) {
        if (advancedLogging) log("Unusable picture address or link for slot '" + *e.slotid + "'");
        return true;
    }
    auto& slots = newData[std::size_t(f)].slotInts;
    auto slot = std::find_if(slots.begin(), slots.end(), [&](const AdSlotData& d) { return d.slotInt == *s; });
    if (slot == slots.end()) {
        if (slots.size() >= ias::kMaxSlots) return true;
        slots.emplace_back(*s);
        slot = slots.end() - 1;
        // A slot already known keeps its place in the rotation; a new one starts at random.
        if (const AdSlotData* live = GetAdSlotData(f, *s)) slot->lastSlotId = live->lastSlotId;
        else needRandomize = true;
    }
    auto& adverts = slot->advert;
    auto ad = std::lower_bound(adverts.begin(), adverts.end(), *c, [](const AdData& d, char16_t l) { return d.slotChar < l; });
    if (ad == adverts.end() || ad->slotChar != *c) ad = adverts.insert(ad, AdData(*c));
    const std::string package = ias::ParsePackageName(*e.adurl);
    ad->fileName = fileName;
    ad->isSelf = !package.empty() && !bundleId.empty() && package.find(bundleId) != std::string::npos;
    ad->isActive = e.active;
    ad->isInstalled = IsPackageInstalled(package);
    ad->adUrl = *e.adurl;
    ad->packageName = package;
    ad->imgUrl = *e.imgurl;
    // The picture carries over only when it is the same picture.
    const AdData* old = GetAdDataByChar(f, *s, *c);
    if (old && old->fileName == fileName && old->imgUrl == *e.imgurl && old->newUpdateTime != 0 && old->newUpdateTime >= e.updatetime) {
        ad->adTextureId = old->adTextureId;
        ad->isTextureReady = old->isTextureReady;
        ad->lastUpdated = old->lastUpdated;
        ad->isTextureFileCached = old->isTextureFileCached;
        ad->isDownloading = old->isDownloading;
    } else {
        ad->adTextureId = -1;
        ad->isTextureReady = ad->isTextureFileCached = ad->isDownloading = false;
        ad->lastUpdated = 0;
        needDownload = true;
    }
    ad->newUpdateTime = e.updatetime;
    return true;
}

eng::Routine IAS_Manager::DownloadIASData(bool cachedDataLoaded) {
    co_await eng::NextFrame{};
    if (feedAddress("").empty()) co_return;  // no advert host: offline, nothing to say
    if (advancedLogging) log("IAS downloading data..");
    IAS_AdvertData newData;
    std::vector<bool> needDownload;
    for (std::size_t f = 0; f < jsonUrls.size() && f < ias::kMaxFeeds; ++f) {
        needDownload.push_back(!cachedDataLoaded);
        auto req = get(feedAddress(jsonUrls[f]), feedLimits);
        co_await eng::WaitFor(req);
        if (!req->error.empty()) {
            if (advancedLogging) log("JSON download error! " + req->error);
            co_return;
        }
        ias::FeedResult feed = ias::ReadFeed(req->text());
        if (!feed.error.empty()) {
            if (advancedLogging) log(feed.error);
            co_return;
        }
        if (newData.size() <= f) newData.resize(f + 1);
        bool needRandomize = false;
        for (const JsonSlotData& e : feed.data.slots) {
            bool download = false;
            if (!takeEntry(int(f), e, newData, needRandomize, download)) co_return;
            if (download) needDownload[f] = true;
            co_await eng::NextFrame{};
        }
        if (needRandomize) RandomizeAdSlots(int(f), newData);
    }
    for (AdJsonFileData& feed : newData)
        for (AdSlotData& slot : feed.slotInts)
            slot.lastSlotId = slot.advert.empty() ? 0 : std::clamp(slot.lastSlotId, 0, int(slot.advert.size()) - 1);
    advertData = DeepCopyAsJsonFileData(newData);
    for (std::size_t f = 0; f < needDownload.size(); ++f)
        if (needDownload[f]) RefreshActiveAdSlots(int(f));
    framesUntilIASSave = kSaveDelayFrames;
    if (advancedLogging) log("IAS Done");
}
