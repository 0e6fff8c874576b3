#include "content/gui/GuiAssets.h"

#include <functional>
#include <memory>

#include "content/gui/ControlPictures.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/ui/immediate/GuiStyle.h"

namespace content {

namespace {

std::shared_ptr<eng::Texture> uiTexture(eng::Image image) {
    // Clamped: an edge that wrapped around would bleed the opposite border in.
    return eng::Texture::fromImage(std::move(image), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
}

void picture(const char* path, std::function<eng::Image()> draw) {
    eng::Assets::registerResource<eng::Texture>(
        path, [draw] { return eng::Texture::drawn(draw, {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false}); });
}

eng::GUIStyle buttonStyle(const char* name, const std::shared_ptr<eng::Texture>& up,
                          const std::shared_ptr<eng::Texture>& down) {
    eng::GUIStyle s(name);
    s.normal.background = up;
    s.hover.background = up;
    s.active.background = down;
    return s;
}

eng::GUIStyle labelStyle(const char* name, const eng::Color& colour) {
    eng::GUIStyle s(name);
    s.normal.textColor = colour;
    s.alignment = eng::TextAnchor::MiddleLeft;
    s.padding = {4, 4, 0, 0};
    return s;
}

std::shared_ptr<eng::GUISkin> mainGui() {
    auto skin = std::make_shared<eng::GUISkin>();
    using namespace ControlPictures;
    skin->addStyle(buttonStyle("PauseBT", uiTexture(pauseButton(false)), uiTexture(pauseButton(true))));
    skin->addStyle(buttonStyle("GarageBT", uiTexture(garageButton(false)), uiTexture(garageButton(true))));
    // The dashboard's texts (it sizes them for the screen) and its rank button,
    // whose pictures the dashboard swaps in while it blinks.
    skin->addStyle(labelStyle("GameLabelSpeed", eng::Color::white()));
    skin->addStyle(labelStyle("GameLabelDist", eng::Color(0.82f, 0.88f, 0.98f, 1)));
    eng::GUIStyle& missions = skin->addStyle(eng::GUIStyle("MissionsBT"));
    missions.alignment = eng::TextAnchor::MiddleCenter;
    return skin;
}

}  // namespace

void registerGuiAssets() {
    using namespace ControlPictures;
    picture(kPictureLightsOff, [] { return lightsButton(false); });
    picture(kPictureLightsOn, [] { return lightsButton(true); });
    picture(kPictureThrottlePad, [] { return throttlePad(); });
    picture(kPictureSteeringPad, [] { return steeringPad(); });
    picture(kPictureSteeringWheel, [] { return steeringWheel(); });
    picture(kPictureFade, [] {
        eng::Image black(4, 4, 3);
        return black;
    });
    eng::Assets::registerResource<eng::GUISkin>("MainGui", mainGui);
}

}  // namespace content
