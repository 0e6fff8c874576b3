#pragma once
// The on-screen driving controls of the city ("GuiControl"): sizes and places
// the touch widgets for the screen, the device class and the player's hand,
// starts them, owns the two lights-button pictures and draws the pause and
// garage buttons every frame. Its object is Config::AllControl, the root the
// mission flow shows and hides.
#include <functional>
#include <memory>

#include "engine/core/Screen.h"

#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"

class GuiSteerWheel;
class GuiPadVertical;
class GuiPadHorizontale;
class GuiPad;
class GuiButton;
class GuiButtonRect;
class MapGui;
class PauseGui;

class ManageGUI : public eng::Behaviour {
public:
    // Between the throttle pad and the lights button, in virtual units.
    static constexpr float kLightsButtonGap = 60.f;

    eng::Ref<eng::ui::Image> guiSteerPad;
    eng::Ref<GuiSteerWheel> padSteerPad;
    eng::Ref<eng::ui::Image> guiLeftPad;
    eng::Ref<GuiPadVertical> padLeftPad;
    eng::Ref<eng::ui::Image> guiRightPad;
    eng::Ref<GuiPadHorizontale> padRightPad;
    eng::Ref<eng::ui::Image> guiCenterPad;
    eng::Ref<GuiPad> padCenterPad;
    eng::Rect rectPause;  // immediate-mode pixels, origin top-left
    eng::Rect rectCam;
    eng::Ref<GuiButton> buttonBreak;
    eng::Ref<eng::ui::Image> guiBreak;
    eng::Ref<GuiButtonRect> buttonMap;
    eng::Ref<MapGui> myMap;
    // Reference panels at the right and left screen edges, set in the scene.
    eng::Ref<eng::ui::RectTransform> rightFixed;
    eng::Ref<eng::ui::RectTransform> leftFixed;
    std::shared_ptr<const eng::Texture> Break0;
    std::shared_ptr<const eng::Texture> Break1;
    float size_OneBTX = 80;
    float pad_32 = 32;
    eng::Ref<PauseGui> pauseMenu;
    bool initGui = false;
    // The scene's own sizes and heights of the widgets for the current screen;
    // run again before the layout whenever the screen changes size.
    std::function<void()> sizeWidgetsForScreen;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    void SetControlRect();
    // After a change of screen size (a resize, full screen): the scene's
    // widget sizes, the button sizes, every widget, the minimap and the
    // dashboards, by the same rules as at start.
    void LayoutForScreen();
    void UpdateLeftMode() { SetControlRect(); }
    // true: "img/break0" (lights off, car free); false: "img/break1".
    void RefreshBreakTexture(bool onoff);

    // Button sizes for the current device class and screen factors.
    void ComputeButtonSizes();
    // Pause and garage buttons for a screen of this width.
    void PlaceTopButtons(int screenWidth);

private:
    void findWidgets();
    void onGarage();

    eng::Screen::Subscription screenChanges_;
};
