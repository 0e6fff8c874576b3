/*
 * Registers the dialog pictures as named sprites and assembles the dialogs' interface objects from
 * them. RegisterDialogPictures has to run before widgets are built, because they load their
 * sprites by name. Element creates the object and its rectangle for every widget here; images,
 * labels and buttons are then added as components on top. A panel holds its shade and a card, and
 * a card holds its header, wells, labels and buttons. Positions count upwards in y, unlike the
 * pictures' own pixels.
 */
#include "content/dialogs/DialogWidgets.h"

#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Shadow.h"
#include "engine/ui/retained/Sprite.h"
#include "engine/ui/retained/Text.h"

namespace content::dialogs {

namespace {

namespace ui = eng::ui;
using eng::GameObject;
using eng::Vec2;
using DialogPictures::Icon;

// In texture pixels. On a 64-pixel picture it leaves 20 in the middle to stretch; the card's
// corners end at 2 + 16 = 18, inside the border, and so keep their shape.
constexpr int kSliceBorder = 22;

// A name already taken is left alone, so registering twice is harmless and draws nothing again.
// The drawing happens inside the factory, which owns a copy of `draw`. A border of 0 suits
// pictures that are shown whole.
void registerPicture(const char* name, std::function<eng::Image()> draw, int border = 0) {
    if (eng::Assets::exists(name)) return;
    eng::Assets::registerResource<ui::Sprite>(name, [draw, border] {
        auto texture = eng::Texture::fromImage(draw(), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
        auto sprite = ui::Sprite::whole(texture);
        sprite->border = {border, border, border, border};
        return sprite;
    });
}

// Registration and CardHeader both take the name from here, so the two can't drift apart. The
// return after the switch covers a value outside the enum.
const char* iconPicture(Icon icon) {
    switch (icon) {
        case Icon::Siren: return "dialog/icon-siren";
        case Icon::Fuel: return "dialog/icon-fuel";
        case Icon::Warning: return "dialog/icon-warning";
        case Icon::Pause: return "dialog/icon-pause";
        case Icon::Trophy: return "dialog/icon-trophy";
    }
    return "dialog/icon-siren";
}

}  // namespace

void RegisterDialogPictures() {
    using namespace DialogPictures;
    registerPicture("dialog/card", card, kSliceBorder);
    registerPicture("dialog/band", band, kSliceBorder);
    registerPicture("dialog/pill", pill, kSliceBorder);
    registerPicture("dialog/pill-outline", outlinePill, kSliceBorder);
    // Pictures with a size parameter need a lambda: default arguments are lost when a function is
    // stored in a std::function.
    registerPicture("dialog/glow", [] { return glow(); });
    registerPicture("dialog/ring", [] { return ring(); });
    registerPicture("dialog/pointer", [] { return pointer(); });
    registerPicture("dialog/coin", [] { return coin(); });
    registerPicture("dialog/star", [] { return star(); });
    registerPicture("dialog/knob", [] { return knob(); });
    registerPicture("dialog/check", [] { return check(); });
    registerPicture("dialog/bar", [] { return bar(); });
    for (Icon i : {Icon::Siren, Icon::Fuel, Icon::Warning, Icon::Pause, Icon::Trophy})
        registerPicture(iconPicture(i), [i] { return icon(i); });
    registerPicture("dialog/ctrl-buttons-on", [] { return controlTile(ControlKind::Buttons, true); });
    registerPicture("dialog/ctrl-buttons-off", [] { return controlTile(ControlKind::Buttons, false); });
    registerPicture("dialog/ctrl-wheel-on", [] { return controlTile(ControlKind::Wheel, true); });
    registerPicture("dialog/ctrl-wheel-off", [] { return controlTile(ControlKind::Wheel, false); });
    registerPicture("dialog/ctrl-gyro-on", [] { return controlTile(ControlKind::Gyro, true); });
    registerPicture("dialog/ctrl-gyro-off", [] { return controlTile(ControlKind::Gyro, false); });
}

std::shared_ptr<ui::Sprite> Picture(const char* name) { return eng::Assets::Load<ui::Sprite>(name); }

// Both anchors are the same point, so `size` is the element's real size and `pos` is the offset of
// its pivot from that point.
ui::RectTransform* Element(GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<ui::RectTransform>();
    rt->setAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

ui::RectTransform* Element(GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    // Using the anchor as pivot lines up matching corners: anchor {1, 1} with pos {-24, -78} puts
    // the element's top right corner 24 left of and 78 below its parent's.
    return Element(parent, name, anchor, anchor, pos, size);
}

ui::RectTransform* Stretched(GameObject* parent, const char* name) {
    auto* rt = Element(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->stretchToParent();
    return rt;
}

ui::Image* AddImage(GameObject* g, const char* picture, eng::Color tint) {
    auto* img = g->AddComponent<ui::Image>();
    // A null picture leaves the sprite unset, which Panel uses for its plain shade and the
    // briefing for a picture that comes later.
    if (picture) img->sprite = Picture(picture);
    img->color = tint;
    img->raycastTarget = false;  // pictures let touches through to their button or panel
    return img;
}

// Meant for pictures registered with a border; the others have no corners set apart to keep.
ui::Image* AddSliced(GameObject* g, const char* picture, eng::Color tint) {
    auto* img = AddImage(g, picture, tint);
    img->type = ui::ImageType::Sliced;
    return img;
}

ui::Text* Label(GameObject* parent, const char* name, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 box,
                LabelStyle style) {
    return Label(parent, name, text, anchor, anchor, pos, box, style);
}

ui::Text* Label(GameObject* parent, const char* name, const std::string& text, Vec2 anchor, Vec2 pivot, Vec2 pos,
                Vec2 box, LabelStyle style) {
    auto* t = Element(parent, name, anchor, pivot, pos, box)->gameObject()->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = style.size;
    t->color = style.color;
    t->alignment = style.align;
    // Bold wins over shadow: a style asking for both gets only the thickened strokes.
    if (style.bold) {
        // The font has no bold face: its own colour drawn around it thickens the strokes.
        auto* heavier = t->gameObject()->AddComponent<ui::Shadow>();
        heavier->effectColor = style.color;
        heavier->effectDistance = {0.45f, -0.45f};
        heavier->outline = true;
    } else if (style.shadow) {
        auto* drop = t->gameObject()->AddComponent<ui::Shadow>();
        drop->effectColor = {0, 0, 0, 0.55f};
        drop->effectDistance = {1.f, -1.2f};
    }
    return t;
}

GameObject* Panel(GameObject* canvas, const char* name) {
    GameObject* panel = Stretched(canvas, name)->gameObject();
    // The shade is created before anything else in the panel, so the card added later lies over
    // it.
    auto* shade = AddImage(Stretched(panel, "Shade")->gameObject(), nullptr, palette::kShade);
    shade->raycastTarget = true;  // the city's controls under a dialog take no touches
    return panel;
}

GameObject* Card(GameObject* panel, Vec2 size, Vec2 pos) {
    GameObject* card = Element(panel, "Card", {0.5f, 0.5f}, pos, size)->gameObject();
    // The card's image takes no touches itself; the shade behind it catches those that miss a
    // button.
    AddSliced(card, "dialog/card");
    return card;
}

Header CardHeader(GameObject* card, eng::Color accent, Icon icon, const std::string& title, eng::Color titleColor,
                  float height) {
    Header h;
    h.band = Element(card, "Header", {0.5f, 1.f}, {0.5f, 1.f}, {0, 0}, {0, height})->gameObject();
    auto* rt = h.band->GetComponent<ui::RectTransform>();
    // Spreads the anchors along the card's whole top edge. The width of 0 given above now means
    // "no wider than the card", while the height stays as passed because both anchors have y = 1.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    AddSliced(h.band, "dialog/band", accent);
    AddImage(Element(h.band, "Icon", {0, 0.5f}, {0.5f, 0.5f}, {38, 0}, {40, 40})->gameObject(), iconPicture(icon), titleColor);
    // The 400-wide box spans 100 to 500 on a 600-wide card, clear of the icon, which ends at 58.
    h.title = Label(h.band, "Title", title, {0.5f, 0.5f}, {0, 0}, {400, height - 8}, {30, titleColor, eng::TextAnchor::MiddleCenter, true});
    return h;
}

GameObject* Well(GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* well = Element(parent, name, anchor, pos, size)->gameObject();
    AddSliced(well, "dialog/pill", palette::kWell);
    return well;
}

// For a primary button the tint colours the body and the caption is white; for a secondary one it
// colours both outline and caption.
ButtonParts Button(GameObject* parent, const char* name, const std::string& caption, Vec2 anchor, Vec2 pos, Vec2 size,
                   eng::Color tint, ButtonLook look, std::function<void()> onClick) {
    ButtonParts b;
    b.object = Element(parent, name, anchor, pos, size)->gameObject();
    auto* body = AddSliced(b.object, look == ButtonLook::Primary ? "dialog/pill" : "dialog/pill-outline", tint);
    // AddImage switched this off; a button needs it on to receive touches.
    body->raycastTarget = true;
    auto* button = b.object->AddComponent<ui::Button>();
    button->colors.highlightedColor = {1.f, 1.f, 1.f, 1};
    button->colors.pressedColor = {0.75f, 0.75f, 0.75f, 1};
    button->onClick.AddListener(std::move(onClick));
    const eng::Color ink = look == ButtonLook::Primary ? palette::kText : tint;
    // Raised by 2 because the pill's body sits above the middle of its picture, with the shadow's
    // strip below. Buttons at least 50 high get the larger type.
    b.caption = Label(b.object, "Caption", caption, {0.5f, 0.5f}, {0, 2}, size, {size.y >= 50 ? 22 : 19, ink, eng::TextAnchor::MiddleCenter, true});
    return b;
}

// Has no Button component and its image ignores touches, so pressing it does nothing. Given the
// same place and size as a real button, it can be swapped with it without a jump.
ButtonParts WaitingButton(GameObject* parent, const char* name, const std::string& caption, Vec2 anchor, Vec2 pos,
                          Vec2 size) {
    ButtonParts b;
    b.object = Element(parent, name, anchor, pos, size)->gameObject();
    AddSliced(b.object, "dialog/pill-outline", {1, 1, 1, 0.35f});
    b.caption = Label(b.object, "Caption", caption, {0.5f, 0.5f}, {0, 2}, size, {20, palette::kTextSoft, eng::TextAnchor::MiddleCenter, false});
    return b;
}

}  // namespace content::dialogs
