#include "content/gui/Minimap.h"

#include <memory>

#include "content/gui/MinimapPictures.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/immediate/GuiStyle.h"
#include "game/ui/MapGui.h"

namespace content {

namespace {

constexpr int kFrameBorder = 8;
constexpr const char* kSoundMap = "snd/click";

void picture(const char* path, eng::Image (*draw)()) {
    if (eng::Assets::exists(path)) return;
    eng::Assets::registerResource<eng::Texture>(path, [draw] {
        return eng::Texture::drawn(draw, {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, true});
    });
}

std::shared_ptr<const eng::Texture> load(const char* path) {
    if (!eng::Assets::exists(path)) {
        eng::logLine(std::string("Minimap: no picture \"") + path + "\", drawn without it");
        return nullptr;
    }
    return eng::Assets::Load<eng::Texture>(path);
}

// The shared skin gets the map's two styles; the map sizes the numbers' font itself.
void addStyles() {
    if (!eng::Assets::exists("MainGui")) return;
    auto skin = eng::Assets::Load<eng::GUISkin>("MainGui");
    if (!skin) return;
    if (!skin->FindStyle(kStyleMapNumber)) {
        eng::GUIStyle number(kStyleMapNumber);
        number.normal.textColor = eng::Color::white();
        number.alignment = eng::TextAnchor::MiddleCenter;
        skin->addStyle(number);
    }
    if (!skin->FindStyle(kStyleMapFrame)) {
        eng::GUIStyle frame(kStyleMapFrame);
        frame.normal.background = load(kPictureMapFrame);
        frame.border = {kFrameBorder, kFrameBorder, kFrameBorder, kFrameBorder};
        skin->addStyle(frame);
    }
}

}  // namespace

void registerMinimapAssets() {
    picture(kPictureMapArrow, [] { return MinimapPictures::carArrow(); });
    picture(kPictureMapBadge, [] { return MinimapPictures::missionBadge(); });
    picture(kPictureMapFrame, [] { return MinimapPictures::mapFrame(64, kFrameBorder); });
}

void addMinimap(eng::GameObject* mapButton) {
    registerMinimapAssets();
    addStyles();
    auto* sound = mapButton->AddComponent<eng::AudioSource>();
    sound->playOnAwake = false;
    sound->spatialBlend = 0;
    sound->volume = 0.6f;
    if (eng::Assets::exists(kSoundMap)) sound->clip = eng::Assets::Load<eng::AudioClip>(kSoundMap);
    auto* map = mapButton->AddComponent<MapGui>();
    map->mapSound = sound;
    map->txtMap = load(kPictureCityMap);
    map->txtPlayer = load(kPictureMapArrow);
    map->txtLevel = load(kPictureMapBadge);
}

}  // namespace content
