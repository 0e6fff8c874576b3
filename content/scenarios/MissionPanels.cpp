/*
 * Builds one UI card per kind of mission and returns a struct of pointers to the parts that change
 * during play. Each builder calls card() for the canvas and background, then adds captions,
 * readouts and either a radar or a speed gauge at fixed offsets from the card's centre, with y
 * pointing up. The structs own nothing: the widgets belong to the object tree under the given
 * parent.
 */
#include "content/scenarios/MissionPanels.h"

#include <string>

#include "content/scenarios/PanelPictures.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Texts.h"
#include "game/missions/scenarios/RadarNeedle.h"

namespace content::panels {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

const Color kCard{0.05f, 0.08f, 0.16f, 0.86f};
const Color kCaption{0.62f, 0.72f, 0.88f, 1};
const Color kReadout{1.f, 0.86f, 0.35f, 1};
const Color kObjective{0.86f, 0.92f, 1.f, 1};
constexpr float kTopMargin = 8.f;

// Anchors the element to its parent's centre, so pos is measured from there to the element's
// pivot. With the default pivot that is the element's own centre, which is why callers add half a
// width to line up a left edge.
ui::RectTransform* element(GameObject* parent, const char* name, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<ui::RectTransform>();
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

ui::Text* label(GameObject* parent, const char* name, Vec2 pos, Vec2 size, int fontSize, eng::TextAnchor align,
                const Color& colour, std::string s = {}) {
    auto* t = element(parent, name, pos, size)->gameObject()->AddComponent<ui::Text>();
    t->text = std::move(s);
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = colour;
    t->wordWrap = true;
    return t;
}

ui::Image* picture(GameObject* parent, const char* name, Vec2 pos, Vec2 size, std::shared_ptr<ui::Sprite> sprite,
                   const Color& colour, ui::ImageType type = ui::ImageType::Simple) {
    auto* img = element(parent, name, pos, size)->gameObject()->AddComponent<ui::Image>();
    img->sprite = std::move(sprite);
    img->type = type;
    img->color = colour;
    img->raycastTarget = false;  // the camera pad lies under the card
    return img;
}

// The canvas and the card hanging from the top centre of the screen.
GameObject* card(GameObject* parent, const char* name, Vec2 size, const Color& accent) {
    GameObject* root = GameObject::Create(name, parent);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->referenceResolution = {800, 480};
    canvas->matchWidthOrHeight = 1.f;
    canvas->sortingOrder = 8;  // over the controls, under the dialogs
    auto* area = element(root, "Area", {0, 0}, {0, 0});
    // Replaces the centred anchors and zero size from element(), so the area covers the canvas and
    // the card can anchor to its top edge.
    area->stretchToParent();
    auto* cardRect = element(area->gameObject(), "Card", {0, 0}, size, {0.5f, 1.f});
    // Anchor and pivot are both at the top centre, so the offset below is the gap between the two
    // top edges, and the card's height can change without moving its top.
    cardRect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    cardRect->anchoredPosition = {0, -kTopMargin};
    auto* bg = cardRect->gameObject()->AddComponent<ui::Image>();
    bg->sprite = panelpictures::card();
    bg->type = ui::ImageType::Sliced;
    bg->color = kCard;
    bg->raycastTarget = false;
    // A thin stripe of the call's colour along the top edge.
    picture(cardRect->gameObject(), "Accent", {0, size.y * 0.5f - 3.f}, {size.x - 28.f, 3.f}, nullptr, accent);
    return cardRect->gameObject();
}

// The dial is added before the needle so that the needle draws on top. Both share one centre, and
// the needle's default pivot lets it turn about the middle of the dial. Its 0.2 by 0.8 box keeps
// the 1:4 shape of the 32 by 128 picture.
RadarNeedle* radar(GameObject* cardObject, Vec2 centre, float size) {
    picture(cardObject, "Radar", centre, {size, size}, panelpictures::radarDial(), Color::white());
    auto* needleRect = element(cardObject, "Needle", centre, {size * 0.2f, size * 0.8f});
    auto* needle = needleRect->gameObject()->AddComponent<RadarNeedle>();
    needle->sprite = panelpictures::radarNeedle();
    return needle;
}

}  // namespace

GoToPanel goToPanel(GameObject* parent) {
    const Vec2 size{316, 96};
    GoToPanel p;
    GameObject* c = card(parent, "GoaUI", size, {0.3f, 0.62f, 1.f, 1});
    // card() returns the inner card, so this climbs from Card through Area to the canvas object.
    // The root has to be the canvas for the whole panel to be switched as one; another level
    // inside card() would break this climb.
    p.root = c->transform().parent()->parent()->gameObject();
    p.needle = radar(c, {-size.x * 0.5f + 46.f, 0}, 72.f);
    // The text column starts at -158 + 92 = -66, 10 units right of the dial, and is 212 wide, so
    // it ends at 146, 12 short of the card's edge.
    const float left = -size.x * 0.5f + 92.f, width = size.x - 104.f;
    label(c, "TimeCaption", {left + 40.f, 32.f}, {80, 16}, 12, eng::TextAnchor::MiddleLeft, kCaption, tr(TextId::TimeLeft));
    label(c, "DistanceCaption", {left + width - 50.f, 32.f}, {100, 16}, 12, eng::TextAnchor::MiddleRight, kCaption, tr(TextId::Distance));
    p.timeLeft = label(c, "GoaTimeleft", {left + 60.f, 10.f}, {120, 30}, 28, eng::TextAnchor::MiddleLeft, Color::white(), "00:00");
    p.distance = label(c, "GoaDistance", {left + width - 60.f, 10.f}, {120, 30}, 24, eng::TextAnchor::MiddleRight, kReadout, "0m");
    // Created with empty text; the mission script receives this pointer and has the wording.
    p.objective = label(c, "GoaObjectif", {left + width * 0.5f, -27.f}, {width, 36}, 14, eng::TextAnchor::MiddleLeft, kObjective);
    return p;
}

SpeedPanel speedPanel(GameObject* parent, float goalSpeed) {
    const Vec2 size{316, 104};
    SpeedPanel p;
    GameObject* c = card(parent, "ReachSpeedUI", size, {1.f, 0.55f, 0.12f, 1});
    p.root = c->transform().parent()->parent()->gameObject();
    const float left = -size.x * 0.5f + 16.f, width = size.x - 32.f;
    label(c, "TimeCaption", {left + 40.f, 38.f}, {80, 16}, 12, eng::TextAnchor::MiddleLeft, kCaption, tr(TextId::TimeLeft));
    label(c, "SpeedCaption", {left + width - 50.f, 38.f}, {100, 16}, 12, eng::TextAnchor::MiddleRight, kCaption, tr(TextId::Speed));
    p.timeLeft = label(c, "SpeedTimeleft", {left + 60.f, 16.f}, {120, 30}, 28, eng::TextAnchor::MiddleLeft, Color::white(), "00:00");
    p.speed = label(c, "SpeedSpeed", {left + width - 75.f, 16.f}, {150, 30}, 24, eng::TextAnchor::MiddleRight, kReadout, "0 km/h");
    p.gauge = picture(c, "SpeedClampIndicateur", {0, -10.f}, {width, 10}, panelpictures::speedGauge(), Color::white())->rectTransform();
    // Starts at the bar's left end. Gauge and marker are both placed from the card's centre, so
    // the bar's ends are at x = -width / 2 and +width / 2 for the marker too. Its box overlaps the
    // top of the bar by 2 units.
    p.marker = picture(c, "SpeedIndicateur", {-width * 0.5f, -1.f}, {14, 12}, panelpictures::gaugeMarker(), Color::white())->rectTransform();
    // The box is 60 wide and centred 30 in from the end, so the text finishes flush with the right
    // end of the bar. The goal is cut to a whole number.
    label(c, "GoalMark", {width * 0.5f - 30.f, -24.f}, {60, 14}, 11, eng::TextAnchor::MiddleRight, kCaption,
          std::to_string(int(goalSpeed)) + " km/h");
    p.objective = label(c, "SpeedObjectif", {-20.f, -39.f}, {width - 40.f, 22}, 14, eng::TextAnchor::MiddleLeft, kObjective);
    // The goal badge, under the card once the speed is reached.
    auto* badge = element(c, "kmh250", {0, -size.y * 0.5f - 30.f}, {210, 40});
    auto* bg = badge->gameObject()->AddComponent<ui::Image>();
    bg->sprite = panelpictures::card();
    bg->type = ui::ImageType::Sliced;
    bg->color = {0.12f, 0.62f, 0.3f, 0.95f};
    bg->raycastTarget = false;
    label(badge->gameObject(), "Caption", {0, 0}, {210, 40}, 22, eng::TextAnchor::MiddleCenter, Color::white(),
          std::to_string(int(goalSpeed)) + " km/h!");
    p.goalBadge = badge->gameObject();
    // Switching off the badge object hides its background and caption together, so a single
    // SetActive(true) shows both.
    p.goalBadge->SetActive(false);
    return p;
}

CoursePanel coursePanel(GameObject* parent) {
    const Vec2 size{300, 80};
    CoursePanel p;
    GameObject* c = card(parent, "CheckpointUI", size, {0.25f, 0.85f, 0.4f, 1});
    p.root = c->transform().parent()->parent()->gameObject();
    p.needle = radar(c, {-size.x * 0.5f + 40.f, 0}, 60.f);
    // Same layout as the go-to card with a smaller dial: the text runs from -70 to 138, 10 units
    // clear of the dial and 12 of the edge.
    const float left = -size.x * 0.5f + 80.f, width = size.x - 92.f;
    label(c, "Caption", {left + width * 0.5f, 24.f}, {width, 16}, 12, eng::TextAnchor::MiddleLeft, kCaption, tr(TextId::ConeTraining));
    p.objective = label(c, "CheckObjectif", {left + width * 0.5f, -9.f}, {width, 42}, 15, eng::TextAnchor::MiddleLeft, kObjective);
    return p;
}

}  // namespace content::panels
