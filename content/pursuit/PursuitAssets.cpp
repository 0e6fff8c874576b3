#include "content/pursuit/PursuitAssets.h"

#include "content/freeflight/CityLayoutCache.h"
#include "content/pursuit/ArrestCheckpoints.h"
#include "content/pursuit/ArrestPanel.h"
#include "content/pursuit/ArrestPanelPictures.h"
#include "content/pursuit/MissionCard.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/traffic/ArrestAiController.h"
#include "game/traffic/ArrestationMain.h"

namespace content {

namespace {

void picture(const char* path, eng::Image (*draw)()) {
    eng::Assets::registerResource<eng::Texture>(path, [draw] {
        return eng::Texture::drawn(draw, {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
    });
}

eng::GameObject* buildArrestMission() {
    // A city whose networks nobody connected yet gets them now, before the suspect flees.
    if (eng::GameObject* nets = eng::GameObject::FindIncludingInactive("ArrestAllContainers");
        nets && !nets->GetComponent<AITargetAllContainer>())
        wireArrestCheckpoints(cityLayout());
    eng::GameObject* root = eng::GameObject::Create("M1");
    auto* procedure = root->AddComponent<ArrestationMain>();
    buildArrestPanel(root, *procedure);
    return root;
}

}  // namespace

void registerPursuitAssets() {
    picture("img/mission-card", [] { return missionCardPicture(128, 128); });
    picture("img/arrest-radar", [] { return arrestpictures::radarDial(128); });
    picture("img/arrest-needle", [] { return arrestpictures::needle(128); });
    picture("img/arrest-bar", [] { return arrestpictures::barTrack(64, 20); });
    picture("img/arrest-bar-fill", [] { return arrestpictures::barFill(256, 20); });
    eng::Assets::registerPrefab("mission/M1-prefab", buildArrestMission);
}

}  // namespace content
