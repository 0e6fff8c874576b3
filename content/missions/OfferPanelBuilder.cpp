/*
 * Builds two root canvases, one for the driving overlay and one for the suspect pointer.
 * buildOfferPanel first makes sure the named pictures and sounds are registered, then puts a
 * CanvasMission on the panel, and the view builders store pointers to the elements they create in
 * it. Clicks take another path: each button looks up the dispatcher in Config and calls a Patrolia
 * method on it. Several labels start empty or with a starting text and are reached later through
 * those stored pointers.
 */
#include "content/missions/OfferPanelBuilder.h"

#include <memory>

#include "content/missions/MissionAssets.h"
#include "content/missions/UiElements.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/Patrolia.h"
#include "game/traffic/ArrestBeacon.h"

namespace content {

namespace {

using eng::Color;
using eng::TextAnchor;
using eng::Vec2;
using ui::Place;

// The driving overlay is laid out on the 800 x 480 virtual screen, widened to the window's shape.
constexpr Vec2 kVirtualScreen{800, 480};
// The minimap takes the top-right seventh of the width; the balance sits just left of it.
constexpr float kMinimapLeft = 6.f / 7.f;

const Color kCardBody{0.05f, 0.08f, 0.16f, 0.94f};
const Color kCardRim{1.f, 0.28f, 0.26f, 0.95f};
const Color kHeader{0.74f, 0.07f, 0.1f, 1};
const Color kAccept{0.12f, 0.6f, 0.28f, 1};
const Color kRefuse{0.5f, 0.13f, 0.16f, 1};
const Color kCallText{0.86f, 0.9f, 0.98f, 1};
const Color kAnalyse{0.55f, 0.85f, 1.f, 1};
const Color kCoinText{1.f, 0.93f, 0.62f, 1};
const Color kLineBadge{0.35f, 0.02f, 0.05f, 0.85f};
const Color kLineText{1.f, 0.86f, 0.86f, 1};

// Matching by height fixes the number of units from top to bottom and lets the width vary. With
// the 800 x 480 reference, a 1920 x 1080 window is scaled by 1080 / 480 = 2.25 and is about 853
// units wide, so elements should be anchored to an edge or the centre and not placed by absolute
// x.
eng::ui::Canvas* rootCanvas(const char* name, Vec2 reference, int sortingOrder) {
    eng::GameObject* root = eng::GameObject::Create(name);
    auto* canvas = root->AddComponent<eng::ui::Canvas>();
    canvas->referenceResolution = reference;
    canvas->matchWidthOrHeight = 1;  // height-matched: wide screens get more width, never smaller text
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// One white picture serves all panels, tinted by colour. Slicing keeps its 16-pixel borders
// unstretched, so the corners hold their shape at any size that leaves room for them.
eng::ui::Image* rounded(eng::GameObject* parent, const char* name, const Place& place, const Color& colour) {
    return ui::picture(parent, name, place, kPictureRoundedPanel, colour, kRoundedPanelBorder);
}

// A button that calls the dispatcher; found at the click, as the dispatcher may be built after the panel.
eng::GameObject* dispatchButton(eng::GameObject* parent, const char* name, const Place& place, const Color& colour,
                                void (Patrolia::*answer)()) {
    eng::ui::Image* face = rounded(parent, name, place, colour);
    // The face is what the pointer hits, so without this the button would get no clicks.
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<eng::ui::Button>();
    // Only the method pointer is captured, so the handler holds nothing that can dangle. While
    // there is no dispatcher a click does nothing.
    button->onClick.AddListener([answer] {
        if (Patrolia* dispatcher = Config::mySkidvane.get()) (dispatcher->*answer)();
    });
    return face->gameObject();
}

void buildFreeDrivingView(eng::GameObject* panel, CanvasMission& offer) {
    eng::GameObject* view = ui::element(panel, "FreeFlight", {})->gameObject();
    view->GetComponent<eng::ui::RectTransform>()->stretchToParent();
    // The values are anchor, pivot, position and size. The pill's top-right corner hangs 10 units
    // left of the minimap's edge and 10 below the top: on an 853-unit width the edge is at 731, so
    // the pill runs from 585 to 721.
    eng::GameObject* pill = rounded(view, "Coins", {{kMinimapLeft, 1}, {1, 1}, {-10, -10}, {136, 38}}, {0.03f, 0.06f, 0.12f, 0.72f})
                                ->gameObject();
    ui::picture(pill, "CoinIcon", {{0, 0.5f}, {0, 0.5f}, {5, 0}, {30, 30}}, kPictureCoin);
    offer.TotalCoin = ui::label(pill, "TotalCoin", {{0, 0.5f}, {0, 0.5f}, {43, 0}, {86, 30}}, "0", 20, TextAnchor::MiddleLeft, kCoinText);
    offer.FreeFlight = view;
}

// Fills one card with the contents of two phases. Measured down from the card's top, the reward
// and message take 45 to 136, while the analysis line and its bar take 58 to 112. They overlap, so
// only one of the two sets should be visible at a time. The buttons stand 11 units above the
// bottom edge and cover 149 to 191.
void buildCallView(eng::GameObject* panel, CanvasMission& offer) {
    constexpr Vec2 card{392, 202};
    eng::GameObject* view = ui::element(panel, "Instruction", {{0.5f, 1}, {0.5f, 1}, {0, -10}, card})->gameObject();
    // A red rim around a dark body: it reads as an emergency over sky and buildings alike.
    rounded(view, "Rim", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, card}, kCardRim)->raycastTarget = true;  // taps on the card never steer
    // Drawn after the rim and 4 units smaller in both directions, which leaves 2 units of red
    // showing on every side.
    rounded(view, "Body", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, card - Vec2(4)}, kCardBody);

    eng::GameObject* header = rounded(view, "Header", {{0.5f, 1}, {0.5f, 1}, {0, -7}, {378, 34}}, kHeader)->gameObject();
    ui::picture(header, "Siren", {{0, 0.5f}, {0, 0.5f}, {6, 1}, {28, 28}}, kPictureSiren);
    offer.call911Title = ui::label(header, "Title", {{0, 0.5f}, {0, 0.5f}, {40, 0}, {280, 30}}, "", 20, TextAnchor::MiddleLeft);
    // The police line's number, so the band never stands empty while the call is analysed.
    eng::GameObject* line = rounded(header, "Line", {{1, 0.5f}, {1, 0.5f}, {-5, 0}, {48, 24}}, kLineBadge)->gameObject();
    ui::label(line, "Number", {}, "110", 15, TextAnchor::MiddleCenter, kLineText, false)->rectTransform()->stretchToParent();

    offer.call911CashPrice = ui::label(view, "Reward", {{0, 1}, {0, 1}, {16, -45}, {360, 22}}, "", 18, TextAnchor::MiddleLeft);
    offer.call911Explication =
        ui::label(view, "Message", {{0, 1}, {0, 1}, {16, -70}, {360, 66}}, "", 17, TextAnchor::UpperLeft, kCallText);

    offer.call911AnalyseData =
        ui::label(view, "Analyse", {{0.5f, 1}, {0.5f, 1}, {0, -58}, {360, 30}}, "", 20, TextAnchor::MiddleCenter, kAnalyse);
    eng::GameObject* progress = rounded(view, "Progress", {{0.5f, 1}, {0.5f, 1}, {0, -98}, {300, 14}}, {1, 1, 1, 0.14f})->gameObject();
    eng::ui::Image* bar = ui::picture(progress, "Bar", {{0, 0.5f}, {0, 0.5f}, {3, 0}, {294, 8}}, "", kAnalyse);
    // Progress is shown by fillAmount, from 0 to 1, and not by resizing. The bar sits inside its
    // track with a margin of 3 on each side: 300 - 294 and 14 - 8 both leave 6.
    bar->type = eng::ui::ImageType::Filled;
    bar->fillMethod = eng::ui::FillMethod::Horizontal;
    bar->fillAmount = 0;
    offer.Progress = progress;
    offer.ProgresseBar = bar;

    // With the pivot at the bottom centre, accept spans -182 to 22 and refuse 42 to 182 around the
    // card's middle. That leaves a gap of 20 between them and 14 to either edge, so widening one
    // means moving the other.
    eng::GameObject* accept =
        dispatchButton(view, kAcceptButton, {{0.5f, 0}, {0.5f, 0}, {-80, 11}, {204, 42}}, kAccept, &Patrolia::OnClickAcceptMission);
    offer.txtAccept = ui::label(accept, "Caption", {}, texts::Format(TextId::Accept, {"17"}), 22, TextAnchor::MiddleCenter);
    offer.txtAccept->rectTransform()->stretchToParent();
    eng::GameObject* refuse =
        dispatchButton(view, kRefuseButton, {{0.5f, 0}, {0.5f, 0}, {112, 11}, {140, 42}}, kRefuse, &Patrolia::OnClickRefuseMission);
    ui::label(refuse, "Caption", {}, tr(TextId::Decline), 22, TextAnchor::MiddleCenter)->rectTransform()->stretchToParent();
    offer.btAccept = accept;
    offer.btRefuse = refuse;
    offer.Instruction = view;
}

// Its own canvas, sized for a 1080-line screen, so the pointer keeps its proportion.
void buildSuspectPointer() {
    // Order 9 is one below the overlay's 10, so the call card covers the pointer where they meet.
    eng::ui::Canvas* canvas = rootCanvas(kSuspectPointerCanvas, {1920, 1080}, 9);
    const float size = ArrestBeacon::kPointerSize;
    eng::ui::Image* image =
        ui::picture(canvas->gameObject(), ArrestBeacon::kObjectName, {{0, 0}, {0.5f, 0.5f}, {0, 0}, {size, size}}, kPictureSuspectLeft);
    image->preserveAspect = true;
    eng::GameObject* pointer = image->gameObject();
    auto* beacon = pointer->AddComponent<ArrestBeacon>();
    // The push order fixes the sprite indices: 0 is left, 1 the badge, 2 right. Keep it when
    // adding pictures.
    for (const char* path : {kPictureSuspectLeft, kPictureSuspectBadge, kPictureSuspectRight})
        beacon->alertSpriteStatus.push_back(eng::ui::Sprite::whole(eng::Assets::Load<eng::Texture>(path)));
    beacon->canvas = canvas;
    pointer->SetActive(false);  // shown by the dispatcher with a suspect
}

}  // namespace

void buildOfferPanel() {
    // Must come first, because the builders below load pictures and the typing sound by their
    // registered names.
    ensureMissionAssets();
    eng::ui::Canvas* canvas = rootCanvas(kOfferPanelCanvas, kVirtualScreen, 10);
    eng::GameObject* panel = ui::element(canvas->gameObject(), kOfferPanel, {})->gameObject();
    panel->GetComponent<eng::ui::RectTransform>()->stretchToParent();
    auto* offer = panel->AddComponent<CanvasMission>();
    auto* typing = panel->AddComponent<eng::AudioSource>();
    typing->clip = eng::Assets::Load<eng::AudioClip>(kSoundTypewriter);
    // Looping without playing on awake means the sound waits for an explicit start and then runs
    // until it is stopped.
    typing->loop = true;
    typing->playOnAwake = false;
    typing->volume = 0.5f;
    offer->audioTypeWriter = typing;
    buildFreeDrivingView(panel, *offer);
    buildCallView(panel, *offer);
    buildSuspectPointer();
}

}  // namespace content
