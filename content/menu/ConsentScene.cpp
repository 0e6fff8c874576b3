/*
 * Builds the consent screen in one pass as a tree of UI objects: a backdrop, and over it the
 * consent object with the welcome texts and the privacy dialog. Two components receive the button
 * callbacks: YinSi takes the answer to the consent, while Privay holds the dialog panel and its
 * page links. The code here sets their fields and wires the buttons; whether the dialog shows is
 * not decided here.
 */
#include "content/menu/ConsentScene.h"

#include "content/menu/MenuPictures.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/PublisherConnection.h"
#include "content/menu/ScreenCamera.h"
#include "game/core/Texts.h"
#include "game/menu/Privay.h"
#include "game/menu/YinSi.h"

namespace content {
namespace {

using eng::GameObject;
using eng::TextAnchor;
using namespace menuui;

// Child 0 of the consent object: the title, and the line shown while the
// menu comes (the dialog covers it until then).
void buildWelcome(GameObject* parent) {
    GameObject* welcome = filler(parent, "Welcome")->gameObject();
    picture(welcome, "Badge", menupictures::kBadge, {{0.5f, 0.5f}, {0, 186}, {84, 84}});
    label(welcome, "Title", tr(TextId::GameName), 42, {{0.5f, 0.5f}, {0, 122}, {600, 54}});
    label(welcome, "Subtitle", "PATROL CITY", 16, {{0.5f, 0.5f}, {0, 90}, {600, 22}}, TextAnchor::MiddleCenter, palette::gold);
    label(welcome, "Entering", tr(TextId::ConsentEntering), 22, {{0.5f, 0.5f}, {0, -60}, {600, 40}}, TextAnchor::MiddleCenter,
          palette::softText);
}

// Child 1: the privacy dialog, which is also the privacy panel, over a
// shade that dims the screen while it waits.
void buildDialog(GameObject* parent, YinSi* consent) {
    GameObject* dialog = filler(parent, "ConsentDialog")->gameObject();
    dialog->AddComponent<eng::ui::Image>()->color = {0, 0, 0.02f, 0.5f};
    auto* privacy = dialog->AddComponent<Privay>();
    // The shade and the dialog are one object, and that object is Privay's panel, so hiding the
    // panel takes the shade with it.
    privacy->PrivayPanel = dialog;
    GameObject* d = panel(dialog, "Panel", {{0.5f, 0.5f}, {0, -64}, {600, 240}}, {0.05f, 0.08f, 0.18f, 1})->gameObject();
    eng::ui::Image* frame = panel(d, "Frame", {}, {0.45f, 0.6f, 1.f, 0.35f});
    frame->sprite = menupictures::sprite(menupictures::kRoundedFrame);
    // Replaces the empty placement passed above: the frame takes the panel's full size. It is
    // decoration, hence no raycasts.
    frame->rectTransform()->stretchToParent();
    frame->raycastTarget = false;

    label(d, "Heading", tr(TextId::ConsentHeading), 24, {{0.5f, 1}, {0, -30}, {560, 34}}, TextAnchor::MiddleCenter, palette::gold);
    label(d, "Body",
          tr(TextId::ConsentBody),
          17, {{0.5f, 1}, {0, -86}, {540, 70}}, TextAnchor::UpperLeft, palette::softText);

    // Page links: the policy always; the others only for the channels that carry them.
    const eng::Vec2 linkSize{124, 32};
    // The three links step by 136 units, 124 of width and a gap of 12. They are placed from the
    // panel's lower left corner, the answer buttons below from its bottom centre.
    button(d, "PrivacyPolicy", tr(TextId::PrivacyPolicy), {{0, 0}, {100, 92}, linkSize}, palette::primary, call(privacy, &Privay::PrivayButtonClck), 17);
    eng::ui::Button* service = button(d, "KeFuPanel", tr(TextId::CustomerService), {{0, 0}, {236, 92}, linkSize}, palette::primary,
                                      call(privacy, &Privay::KeFuButtonClck), 17);
    eng::ui::Button* more = button(d, "MoreGamePanel", tr(TextId::MoreGames), {{0, 0}, {372, 92}, linkSize}, palette::primary,
                                   call(privacy, &Privay::MoreGameButtonClick), 17);
    eng::ui::Text* cancel = label(d, "Zhuxiao", tr(TextId::CancelAccount), 15, {{1, 0}, {-100, 92}, {180, 32}},
                                  TextAnchor::MiddleCenter, palette::softText);
    eng::ui::Text* notice = label(d, "Notice", "", 15, {{0.5f, 0}, {0, 62}, {540, 22}}, TextAnchor::MiddleCenter,
                                  {1.f, 0.62f, 0.45f, 1});
    privacy->KeFuPanel = service->gameObject();
    privacy->MoreGamePanel = more->gameObject();
    privacy->Zhuxiao = cancel->gameObject();
    privacy->Notice = notice;
    // These four start hidden and Privay reaches them through the fields set above. The policy
    // link is not in the list, so it is there from the start.
    for (GameObject* hidden : {service->gameObject(), more->gameObject(), cancel->gameObject(), notice->gameObject()})
        hidden->SetActive(false);

    button(d, "Refuse", tr(TextId::Refuse), {{0.5f, 0}, {-120, 32}, {180, 46}}, palette::quiet, call(consent, &YinSi::Refuse));
    // Agreeing here is both consents: the panel's and the screen's.
    button(d, "Agree", tr(TextId::AgreeAndEnter), {{0.5f, 0}, {120, 32}, {180, 46}}, palette::play,
           [ok = call(privacy, &Privay::OkButtonClck), accept = call(consent, &YinSi::Accept)] {
               // The panel's own agreement runs before the consent is accepted. Both callbacks are
               // held by value, since the click comes after buildDialog has returned.
               ok();
               accept();
           });
}

}  // namespace

void buildConsentScene() {
    connectPublisherBridge();
    // Registration comes before anything below asks for a picture by its name.
    menupictures::registerMenuPictures();
    buildScreenCamera();
    GameObject* root = canvas("ConsentCanvas", 0)->gameObject();
    auto* backdrop = filler(root, "Backdrop")->gameObject()->AddComponent<eng::ui::Image>();
    backdrop->sprite = menupictures::sprite(menupictures::kBackdropCity);
    GameObject* consentObject = filler(root, "YinSi")->gameObject();
    // The order of these two calls sets the child numbers: the welcome has to be child 0 and the
    // dialog child 1, over it.
    buildWelcome(consentObject);
    buildDialog(consentObject, consentObject->AddComponent<YinSi>());
}

}  // namespace content
