// The tyre and smoke-colour panels: a grid of entries on the right, each with
// its picture, its price tag while it is for sale and a frame on the one in
// use, and the unlock button that moves beside the entry being previewed.
#include <string>
#include <vector>

#include "content/cars/TyreModels.h"
#include "content/garage/GarageBuild.h"
#include "content/garage/GaragePictures.h"
#include "content/garage/GarageWidgets.h"
#include "game/core/Texts.h"
#include "game/garage/BuyWarning.h"
#include "game/garage/CamGarage.h"
#include "game/garage/SmokeMenu.h"
#include "game/garage/TireMenu.h"

namespace content::garagebuild {

using namespace garageui;

namespace {

// The pitch of the grid, not the button size: entry() makes each button 8 smaller both ways, which
// leaves the gaps between neighbours.
constexpr float kCellW = 136, kCellH = 62;

struct SmokeChoice {
    int id;
    TextId name;
    eng::Color colour;
    int price;
};

// The rows stand in id order, so index and id agree. The click handler is given the index and the
// entry's component the id, so a reordered row would make the two differ.
const SmokeChoice kSmoke[] = {
    {0, TextId::SmokeWhite, {1, 1, 1, 1}, 0},           {1, TextId::SmokeBlack, {0.12f, 0.12f, 0.13f, 1}, 0},
    {2, TextId::SmokePoliceRed, {0.95f, 0.15f, 0.12f, 1}, 200}, {3, TextId::SmokePoliceBlue, {0.15f, 0.4f, 1, 1}, 200},
    {4, TextId::SmokeOrange, {1, 0.55f, 0.1f, 1}, 300},    {5, TextId::SmokeYellow, {1, 0.9f, 0.15f, 1}, 300},
    {6, TextId::SmokeGreen, {0.2f, 0.85f, 0.3f, 1}, 400}, {7, TextId::SmokePink, {1, 0.45f, 0.75f, 1}, 500},
};

// Looked up by a style's position in tyreStyles(), not by its id. A style past the end of this
// table costs 1000, as set in buildTyrePanel.
const int kTyrePrice[] = {0, 0, 400, 700, 1000, 1500};

// The panel frame with its heading; returns the object the entries go in.
eng::GameObject* shopFrame(eng::GameObject* view, const char* heading, int rows) {
    // 46 for the heading, the rows, and 10 below them: the eight smoke colours take four rows, so
    // 46 + 248 + 10 = 304. The width of two cells plus 24 leaves the 12 at each side that cellAt
    // counts on.
    const float height = 46 + kCellH * float(rows) + 10;
    eng::ui::Image* frame = panel(view, "List", {{1, 0.5f}, {-14, 26}, {2 * kCellW + 24, height}, {1, 0.5f}}, palette::panel);
    label(frame->gameObject(), "Heading", heading, 20, {{0.5f, 1}, {0, -6}, {200, 32}, {0.5f, 1}});
    return frame->gameObject();
}

// Gives the centre of cell i from the list's top left corner, filling left to right and then down;
// y is negative because it runs downwards. Entry 3 is column 1, row 1: x = 12 + 136 + 68 = 216, y
// = -(46 + 62 + 31) = -139.
eng::Vec2 cellAt(int i) { return {12 + kCellW * float(i % 2) + kCellW * 0.5f, -(46 + kCellH * float(i / 2) + kCellH * 0.5f)}; }

// An entry's button, frame and price tag; the caller adds its picture.
struct Entry {
    eng::ui::Button* button;
    eng::GameObject* price;
    eng::ui::Text* priceText;
    eng::GameObject* selected;
};

// Builds the parts both shops share and returns pointers to the ones that change later, so the
// caller can hand them to its own TireOne or SmokeColorOne component.
Entry entry(eng::GameObject* list, const std::string& objectName, const std::string& caption, int i, std::function<void()> onClick) {
    Entry e{};
    e.button = button(list, objectName.c_str(), "", {{0, 1}, cellAt(i), {kCellW - 8, kCellH - 8}}, palette::panelLight, std::move(onClick));
    eng::GameObject* b = e.button->gameObject();
    label(b, "Name", caption, 15, {{0, 1}, {58, -5}, {70, 22}, {0, 1}}, eng::TextAnchor::MiddleLeft);
    eng::ui::Image* tag = panel(b, "Price", {{1, 0}, {-5, 5}, {64, 22}, {1, 0}}, {0, 0, 0, 0.45f});
    // The tag lies over the button, so it is taken out of the press test and leaves the press to
    // the button.
    tag->raycastTarget = false;
    picture(tag->gameObject(), "Coin", garagepictures::coin(), {{0, 0.5f}, {4, 0}, {18, 18}, {0, 0.5f}});
    // The amount is only a starting text; the real price is kept in the component's CoinNeeded.
    e.priceText = label(tag->gameObject(), "Amount", "0", 15, {{1, 0.5f}, {-5, 0}, {40, 22}, {1, 0.5f}}, eng::TextAnchor::MiddleRight, palette::gold);
    e.price = tag->gameObject();
    eng::ui::Image* frame = panel(b, "Selected", {}, palette::selected);
    // panel() has already put the filled box here, so the outline must replace it afterwards, or
    // the frame would cover the entry's picture and name.
    frame->sprite = garagepictures::roundedFrame();
    frame->raycastTarget = false;
    frame->rectTransform()->stretchToParent();
    e.selected = frame->gameObject();
    return e;
}

eng::GameObject* unlockButton(eng::GameObject* view, std::function<void()> onClick) {
    // Placed left of the list: x = -272 - 48 - 60 = -380 from the right edge, while the list's own
    // left edge is at -14 - 296 = -310.
    auto* b = button(view, "BtUnlockItem", tr(TextId::Unlock), {{1, 0.5f}, {-2 * kCellW - 48 - 60, 0}, {116, 48}}, palette::unlock, std::move(onClick), 22);
    b->gameObject()->AddComponent<BuyWarning>();
    return b->gameObject();
}

}  // namespace

void buildTyrePanel(eng::GameObject* root, CamGarage* garage) {
    eng::GameObject* view = filler(root, "CanvasTIRE")->gameObject();
    garage->CanvasTIRE = view;
    auto* menu = view->AddComponent<TireMenu>();
    menu->myGarage = garage;
    const auto& styles = tyreStyles();
    // Adding one before halving rounds up, so an odd count still gets a row for its last entry:
    // five styles need (5 + 1) / 2 = 3 rows.
    eng::GameObject* list = shopFrame(view, tr(TextId::ChooseTyres), int(styles.size() + 1) / 2);
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const TyreStyle& s = styles[i];
        // The handler carries the position i, and allTires is filled in this same order, so i also
        // finds the entry there. Skipping a style in this loop would break that match.
        Entry e = entry(list, "Tire" + std::to_string(s.id), tr(s.name), int(i), call(menu, &TireMenu::OnClickTire, int(i)));
        picture(e.button->gameObject(), "Rim", garagepictures::rimIcon(s.spokes, s.rim, s.accent), {{0, 0.5f}, {6, 0}, {50, 50}, {0, 0.5f}});
        auto* one = e.button->gameObject()->AddComponent<TireOne>();
        one->ID = s.id;
        one->CoinNeeded = i < std::size(kTyrePrice) ? kTyrePrice[i] : 1000;
        one->goPrice = e.price;
        one->txtPrice = e.priceText;
        one->goSelected = e.selected;
        menu->allTires.emplace_back(one);
    }
    // The unlock button is a child of the view and not of the list, so its position is measured
    // from the view's right edge.
    menu->UnlockBT = unlockButton(view, call(menu, &TireMenu::OnClickUnlockBT));
}

// Follows the same steps as the tyre panel, with the local table in place of the style list; here
// also the click index matches the position in allColors.
void buildSmokePanel(eng::GameObject* root, CamGarage* garage) {
    eng::GameObject* view = filler(root, "CanvasSMOKE")->gameObject();
    garage->CanvasSMOKE = view;
    auto* menu = view->AddComponent<SmokeMenu>();
    menu->myGarage = garage;
    eng::GameObject* list = shopFrame(view, tr(TextId::SmokeColour), int(std::size(kSmoke) + 1) / 2);
    for (std::size_t i = 0; i < std::size(kSmoke); ++i) {
        const SmokeChoice& c = kSmoke[i];
        Entry e = entry(list, "Smoke" + std::to_string(c.id), tr(c.name), int(i), call(menu, &SmokeMenu::OnClickColor, int(i)));
        // The white disc is tinted with the same colour that goes into SmokeColor below, so the
        // swatch shows what the entry stands for.
        picture(e.button->gameObject(), "Swatch", garagepictures::disc(), {{0, 0.5f}, {8, 0}, {44, 44}, {0, 0.5f}}, c.colour);
        auto* one = e.button->gameObject()->AddComponent<SmokeColorOne>();
        one->ID = c.id;
        one->CoinNeeded = c.price;
        one->SmokeColor = c.colour;
        one->goPrice = e.price;
        one->txtPrice = e.priceText;
        one->goSelected = e.selected;
        menu->allColors.emplace_back(one);
    }
    menu->UnlockBT = unlockButton(view, call(menu, &SmokeMenu::OnClickUnlockBT));
}

}  // namespace content::garagebuild
