// The empty-tank notice: a short red toast in the middle of the screen that
// hands over to the refuel dialog and removes itself.
#include "content/hud/HudPrefabs.h"
#include "content/hud/HudUi.h"
#include "content/hud/PopupPictures.h"
#include "game/core/DestroyTime.h"
#include "game/core/Texts.h"

namespace content::hud {

namespace {
// The refuel dialog opens 1.8 s after the tank runs empty; the notice leaves with it.
constexpr float kShownSeconds = 1.8f;
}  // namespace

eng::GameObject* buildNoFuelNotice() {
    eng::GameObject* root = eng::GameObject::Create("NoFuelNotice");
    screenCanvas(root, 45);
    root->AddComponent<DestroyTime>()->timeDestroy = kShownSeconds;
    eng::GameObject* panel = element(root, "Panel", {0.5f, 0.5f}, {0, 70}, {300, 88})->gameObject();
    picture(panel, kPicturePanelRed, PopupPictures::kPanelBorder);
    picture(element(panel, "Icon", {0.f, 0.5f}, {50, 1}, {62, 62})->gameObject(), kPictureEmptyTank);
    label(panel, "Text", tr(TextId::OutOfFuel), 32, {36, 2}, {200, 50}, eng::Color::white());
    return root;
}

}  // namespace content::hud
