// Over everything: the advert cover, the toast box and the frame-rate readout.
#include "content/garage/GarageBuild.h"
#include "content/garage/GarageWidgets.h"
#include "game/core/Texts.h"
#include "game/ads/IAS_HandlerCanvas.h"
#include "game/core/Toast.h"
#include "game/garage/CamGarage.h"
#include "game/garage/FpsReadout.h"

namespace content::garagebuild {

using namespace garageui;

void buildOverlays(eng::GameObject* root, CamGarage* garage) {
    eng::ui::RectTransform* ads = filler(root, "CanvasADS");
    ads->gameObject()->AddComponent<eng::ui::Image>()->color = {0.02f, 0.03f, 0.06f, 0.96f};
    label(ads->gameObject(), "Caption", tr(TextId::AdvertCaption), 28, {{0.5f, 0.5f}, {0, 0}, {300, 60}});
    // The cover's cross-promotion tile (over the caption once it has a picture) shows slot 2,
    // which the garage refreshes as it opens.
    eng::ui::Image* tile = panel(ads->gameObject(), "IASTile", {{0.5f, 0.5f}, {0, 0}, {150, 240}}, eng::Color::clear());
    tile->raycastTarget = false;
    tile->gameObject()->AddComponent<IAS_HandlerCanvas>()->adTypeId = 2;
    garage->CanvasADS = ads->gameObject();

    // The toast's box is its child; the toast shows and hides it.
    eng::ui::RectTransform* toast = element(root, "Toast", {{0.5f, 0}, {0, 68}, {340, 44}, {0.5f, 0}});
    auto* box = panel(toast->gameObject(), "Box", {}, {0.02f, 0.04f, 0.1f, 0.9f});
    box->rectTransform()->stretchToParent();
    box->raycastTarget = false;
    eng::ui::Text* message = label(box->gameObject(), "Message", "", 20, {}, eng::TextAnchor::MiddleCenter, palette::text);
    message->rectTransform()->stretchToParent();
    toast->gameObject()->AddComponent<Toast>()->toastText = message;

    eng::ui::Text* fps = label(root, "FPS", "", 14, {{0, 1}, {14, -60}, {120, 20}, {0, 1}}, eng::TextAnchor::MiddleLeft, palette::softText);
    fps->gameObject()->AddComponent<FpsReadout>()->label = fps;
    garage->FPS = fps->gameObject();
}

}  // namespace content::garagebuild
