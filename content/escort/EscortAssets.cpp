/*
 * Registers the pictures and mission prefabs of the escort calls under their asset paths. Each
 * entry stores a function that draws or builds the asset, not the finished asset.
 */
#include "content/escort/EscortAssets.h"

#include <string>

#include "content/escort/EscortMission.h"
#include "content/escort/EscortPictures.h"
#include "content/pursuit/MissionCard.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"

namespace content {

namespace {

template <class Draw>
void picture(const char* path, Draw draw) {
    // The drawing function is copied into the entry, because it may run long after this call has
    // returned.
    eng::Assets::registerResource<eng::Texture>(path, [draw] {
        return eng::Texture::drawn(draw, {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
    });
}

}  // namespace

void registerEscortAssets() {
    // The card's path isn't specific to escorts, so a picture already registered there is kept.
    if (!eng::Assets::exists("img/mission-card")) picture("img/mission-card", [] { return missionCardPicture(128, 128); });
    picture("img/escort-gauge", [] { return escortpictures::gauge(256, 24); });
    picture("img/escort-marker", [] { return escortpictures::marker(32, 40); });
    // Registered without generating the city: an asset whose route the city lacks builds nothing (logged).
    for (int i = 0; i < kEscortRouteSlots; ++i)
        eng::Assets::registerPrefab("mission/M" + std::to_string(escortPrefabId(i)) + "-prefab", [i] { return buildEscortMission(i); });
}

}  // namespace content
