// The pause menu: the ways on (resume, abort or respawn, garage, home and,
// during a mission, restart) on the left; the control mode, quality and
// hand settings on the right.
#include "content/dialogs/DialogPanels.h"
#include "content/dialogs/DialogWidgets.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Slider.h"
#include "engine/ui/retained/Text.h"
#include "engine/ui/retained/Toggle.h"
#include "game/core/Texts.h"
#include "game/missions/dialogs/PauseGui.h"

namespace content::dialogs {

namespace {

namespace ui = eng::ui;
using eng::GameObject;
using eng::TextAnchor;
using eng::Vec2;
using DialogPictures::Icon;

constexpr Vec2 kCard{700, 360};
// Column centres, measured from the card's centre. A 270 wide button on the left one spans -315 to
// -45, which keeps it inside the card's half width of 350 and clear of the divider.
constexpr float kLeftColumn = -180, kRightColumn = 180;
constexpr Vec2 kWideButton{270, 48};
// Two of these with a gap of 10 make up one wide button: 130 + 10 + 130 = 270. Change the two
// widths together.
constexpr Vec2 kHalfButton{130, 48};

// Binds a pause operation, with the click.
std::function<void()> on(const DialogContext& ctx, PauseGui* gui, void (PauseGui::*op)()) {
    // The operation is kept as a member pointer and called on whatever the Ref gives at the time
    // of the click, so a button pressed after PauseGui is gone does nothing.
    eng::Ref<PauseGui> self(gui);
    return ctx.clicked([self, op] {
        if (PauseGui* g = self.get()) (g->*op)();
    });
}

void buildWaysOn(GameObject* card, PauseGui& gui, const DialogContext& ctx) {
    Button(card, "BtResume", tr(TextId::Resume), {0.5f, 0.5f}, {kLeftColumn, 84}, kWideButton, palette::kGo, ButtonLook::Primary,
           on(ctx, &gui, &PauseGui::onClick_Resume));
    // Only the caption goes to PauseGui, which lets the wording change while the button and its
    // handler stay as built here.
    gui.textRespawn = Button(card, "BtRespawn", tr(TextId::Restart), {0.5f, 0.5f}, {kLeftColumn, 24}, kWideButton,
                             palette::kSecondary, ButtonLook::Secondary, on(ctx, &gui, &PauseGui::onClick_Retry))
                          .caption;
    // The pair sits 70 either side of the column centre, at -250 and -110, so its outer edges line
    // up with the wide buttons above and below.
    Button(card, "BtGarage", tr(TextId::Garage), {0.5f, 0.5f}, {kLeftColumn - 70, -36}, kHalfButton, palette::kSecondary,
           ButtonLook::Secondary, on(ctx, &gui, &PauseGui::onClick_Garage));
    Button(card, "BtHome", tr(TextId::MainMenu), {0.5f, 0.5f}, {kLeftColumn + 70, -36}, kHalfButton, palette::kSecondary,
           ButtonLook::Secondary, on(ctx, &gui, &PauseGui::onClick_Home));
    // Here the whole object is kept rather than the caption, because this button belongs to a
    // running mission and has to be shown or hidden as a unit.
    gui.btRetryingMission = Button(card, "BtRetryingMission", tr(TextId::RestartMission), {0.5f, 0.5f}, {kLeftColumn, -96}, kWideButton,
                                   palette::kPolice, ButtonLook::Primary, on(ctx, &gui, &PauseGui::onClick_RetryingMission))
                                .object;
}

// Returns the picture so the caller can store it in the field of its mode. The caption is a child
// of the card, not of the tile, so only the 82 by 82 square belongs to the button.
ui::Image* controlTile(GameObject* card, const char* name, const char* caption, float x, std::function<void()> onClick) {
    GameObject* tile = Element(card, name, {0.5f, 0.5f}, {x, 32}, {82, 82})->gameObject();
    auto* picture = AddImage(tile, nullptr);
    // The picture is the tile's only graphic, so it has to accept the pointer for the button to be
    // pressed.
    picture->raycastTarget = true;
    picture->setEnabled(false);  // the menu shows the pictures of the mode in force when it opens
    tile->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
    Label(card, "Caption", caption, {0.5f, 0.5f}, {x, -22}, {96, 20}, {14, palette::kTextDim, TextAnchor::MiddleCenter, false});
    return picture;
}

void buildControls(GameObject* card, PauseGui& gui, const DialogContext& ctx) {
    gui.textControl = Label(card, "TextControl", "", {0.5f, 0.5f}, {kRightColumn, 96}, {300, 24},
                            {18, palette::kTextSoft, TextAnchor::MiddleLeft, false});
    // Tiles 82 wide at steps of 100 leave gaps of 18; the last is centred at 280 and ends at 321,
    // inside the card's 350.
    gui.imgCtrlButton = controlTile(card, "CtrlButton", tr(TextId::ControlTileButtons), kRightColumn - 100, on(ctx, &gui, &PauseGui::onClick_ControlButton));
    gui.imgCtrlWheel = controlTile(card, "CtrlWheel", tr(TextId::ControlTileWheel), kRightColumn, on(ctx, &gui, &PauseGui::onClick_ControlWheel));
    gui.imgCtrlGyro = controlTile(card, "CtrlGyro", tr(TextId::ControlTileGyro), kRightColumn + 100, on(ctx, &gui, &PauseGui::onClick_ControlGyro));
    // In each pair the field ending in 1 takes the "on" picture and the one ending in 2 the "off"
    // picture. A swapped pair would show the mode in force as unselected.
    gui.ctrlButton1 = Picture("dialog/ctrl-buttons-on");
    gui.ctrlButton2 = Picture("dialog/ctrl-buttons-off");
    gui.ctrlWheel1 = Picture("dialog/ctrl-wheel-on");
    gui.ctrlWheel2 = Picture("dialog/ctrl-wheel-off");
    gui.ctrlGyro1 = Picture("dialog/ctrl-gyro-on");
    gui.ctrlGyro2 = Picture("dialog/ctrl-gyro-off");
}

void buildQuality(GameObject* card, PauseGui& gui, const DialogContext& ctx) {
    gui.textQuality = Label(card, "TextQuality", "", {0.5f, 0.5f}, {kRightColumn, -56}, {300, 24},
                            {18, palette::kTextSoft, TextAnchor::MiddleLeft, false});
    // The strip is larger than the track it holds, 290 by 36 against 262 by 12, so a finger
    // slightly off the thin bar still moves the slider. Its image is fully transparent and is
    // there only to be touched.
    GameObject* sliderObject = Element(card, "SliderQuality", {0.5f, 0.5f}, {kRightColumn, -88}, {290, 36})->gameObject();
    AddImage(sliderObject, nullptr, {1, 1, 1, 0})->raycastTarget = true;  // the whole strip takes the finger
    GameObject* track = Element(sliderObject, "Track", {0.5f, 0.5f}, {0, 0}, {262, 12})->gameObject();
    AddSliced(track, "dialog/pill", {0.03f, 0.05f, 0.1f, 0.9f});
    // With zero size and anchors from 0 to 0.5, the fill covers the left half of the track, which
    // agrees with the starting value of 0.5 and the centred handle.
    auto* fill = Element(track, "Fill", {0, 0}, {0, 0}, {0, 0});
    fill->setAnchors({0, 0}, {0.5f, 1});
    AddSliced(fill->gameObject(), "dialog/pill", palette::kPolice);
    auto* handle = Element(track, "Handle", {0.5f, 0.5f}, {0, 0}, {30, 30});
    AddImage(handle->gameObject(), "dialog/knob");
    auto* slider = sliderObject->AddComponent<ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // Set after the fill and handle are attached, so both can follow the value, and without
    // notifying, so that building the menu doesn't count as the player choosing a quality.
    slider->SetValueWithoutNotify(0.5f);
    eng::Ref<PauseGui> self(&gui);
    // The new value is dropped because onClick_Quality takes no argument; the slider itself is
    // kept in sliderQuality for reading it.
    slider->onValueChanged.AddListener([self](float) {
        if (PauseGui* g = self.get()) g->onClick_Quality();
    });
    gui.sliderQuality = slider;
    // The offset of 131 is half the track's 262, which centres the two captions under its ends.
    Label(card, "Low", tr(TextId::QualityLowShort), {0.5f, 0.5f}, {kRightColumn - 131, -112}, {40, 18}, {13, palette::kTextDim, TextAnchor::MiddleLeft, false});
    Label(card, "High", tr(TextId::QualityHighShort), {0.5f, 0.5f}, {kRightColumn + 131, -112}, {40, 18}, {13, palette::kTextDim, TextAnchor::MiddleRight, false});
}

void buildHand(GameObject* card, PauseGui& gui) {
    // As with the slider, a transparent image over the whole 290 by 36 row takes the touch, so the
    // label can be tapped as well as the box.
    GameObject* toggleObject = Element(card, "OptLefthand", {0.5f, 0.5f}, {kRightColumn, -140}, {290, 36})->gameObject();
    AddImage(toggleObject, nullptr, {1, 1, 1, 0})->raycastTarget = true;
    GameObject* box = Element(toggleObject, "Box", {0, 0.5f}, {0, 0.5f}, {2, 0}, {30, 30})->gameObject();
    AddSliced(box, "dialog/pill-outline", palette::kSecondary);
    auto* mark = AddImage(Stretched(box, "Check")->gameObject(), "dialog/check", palette::kGo);
    Label(toggleObject, "Label", tr(TextId::LeftHandMode), {0, 0.5f}, {0, 0.5f}, {44, 0}, {200, 30}, {18, palette::kText, TextAnchor::MiddleLeft, false});
    auto* toggle = toggleObject->AddComponent<ui::Toggle>();
    // The check mark is the toggle's graphic, so it follows the on and off state; the outlined box
    // around it stays visible in both.
    toggle->graphic = mark;
    eng::Ref<PauseGui> self(&gui);
    toggle->onValueChanged.AddListener([self](bool) {
        if (PauseGui* g = self.get()) g->onClickOptionLefthand();
    });
    gui.optLefthand = toggle;
}

}  // namespace

// PauseGui must exist before the four build steps, since they store widgets in it and bind their
// handlers to it. Apart from that the steps are independent, as each places its parts from the
// card's centre.
GameObject* BuildPauseBox(const DialogContext& ctx) {
    GameObject* panel = Panel(ctx.canvas, "PauseBox");
    auto* gui = panel->AddComponent<PauseGui>();
    GameObject* card = Card(panel, kCard);
    CardHeader(card, palette::kSteel, Icon::Pause, tr(TextId::PauseTitle));
    AddImage(Element(card, "Divider", {0.5f, 0.5f}, {0, -24}, {2, 250})->gameObject(), nullptr, {1, 1, 1, 0.1f});
    buildWaysOn(card, *gui, ctx);
    buildControls(card, *gui, ctx);
    buildQuality(card, *gui, ctx);
    buildHand(card, *gui);
    return panel;
}

}  // namespace content::dialogs
