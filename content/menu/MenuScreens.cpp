// The menu's other screens: options, credits, the story-mode teaser, the
// short advert screen, the loading screen in front of the city and the
// question Escape asks on the main screen.
#include "content/menu/MenuPictures.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "game/core/Texts.h"
#include "game/menu/CreditText.h"
#include "game/menu/Menu46.h"
#include "game/menu/QuitQuestion.h"

namespace content::menuscreens {
namespace {

using eng::GameObject;
using eng::TextAnchor;
using namespace menuui;

GameObject* screenRoot(GameObject* root, const char* name) { return filler(root, name)->gameObject(); }

// Anchor and pivot are both the lower left corner, so the button keeps its 22-unit margins at any
// screen width.
void backButton(GameObject* screen, Menu46* menu) {
    button(screen, "Back", tr(TextId::Back), {{0, 0}, {22, 22}, {120, 46}, {0, 0}}, palette::quiet, call(menu, &Menu46::onClickBack));
}

// Returns the card, not the screen, so that callers place their widgets relative to it. The
// heading hangs from the card's top edge and is 40 units narrower than the card, which lets cards
// of different sizes share this code.
GameObject* card(GameObject* screen, const char* title, eng::Vec2 size, float y = 0) {
    GameObject* c = panel(screen, "Card", {{0.5f, 0.5f}, {0, y}, size}, palette::panel)->gameObject();
    label(c, "Heading", title, 28, {{0.5f, 1}, {0, -36}, {size.x - 40, 40}}, TextAnchor::MiddleCenter, palette::gold);
    return c;
}

}  // namespace

GameObject* buildOptionScreen(GameObject* root, Menu46* menu) {
    GameObject* screen = screenRoot(root, "uiOption");
    GameObject* c = card(screen, tr(TextId::MenuOptions), {440, 330}, 10);
    // The controller keeps both toggles in its fields. Their handlers receive no value, because
    // optionRow() drops the new state before calling them.
    menu->optSound = optionRow(c, "optSound", tr(TextId::OptionMute), {{0.5f, 0.5f}, {0, 52}, {360, 56}}, call(menu, &Menu46::onClickOptionSound));
    menu->optLefthand =
        optionRow(c, "optLefthand", tr(TextId::OptionLeftHand), {{0.5f, 0.5f}, {0, -14}, {360, 56}}, call(menu, &Menu46::onClickOptionLefthand));
    // The language: the current one's button stands out; picking the other rebuilds the menu in it.
    const bool chinese = texts::Current() == texts::Language::Chinese;
    label(c, "LanguageCaption", tr(TextId::OptionLanguage), 22, {{0.5f, 0.5f}, {-120, -80}, {120, 44}}, TextAnchor::MiddleLeft);
    // Both tints come from the same flag, so exactly one button stands out; any language other
    // than Chinese highlights English. The tints are set once here and do not follow a later
    // change by themselves.
    button(c, "optChinese", tr(TextId::LanguageChinese), {{0.5f, 0.5f}, {20, -80}, {104, 44}}, chinese ? palette::play : palette::quiet,
           call(menu, &Menu46::onClickOptionChinese), 20);
    button(c, "optEnglish", tr(TextId::LanguageEnglish), {{0.5f, 0.5f}, {128, -80}, {104, 44}}, chinese ? palette::quiet : palette::play,
           call(menu, &Menu46::onClickOptionEnglish), 20);
    label(c, "Hint", tr(TextId::OptionLeftHandHint), 15, {{0.5f, 0}, {0, 24}, {400, 22}}, TextAnchor::MiddleCenter,
          palette::softText);
    backButton(screen, menu);
    return screen;
}

GameObject* buildAboutScreen(GameObject* root, Menu46* menu) {
    GameObject* screen = screenRoot(root, "uiAbout");
    panel(screen, "Card", {{0.5f, 0.5f}, {0, 0}, {500, 436}}, palette::panel);
    // The component sits on the screen, not on the card, and is given its strings already
    // translated. They are looked up once, at build time, so a change of language shows only after
    // a rebuild.
    auto* credits = screen->AddComponent<CreditText>();
    credits->creditTitle = tr(TextId::CreditTitle);
    credits->developer = tr(TextId::CreditDeveloper);
    credits->contact = tr(TextId::CreditContact);
    credits->composer = tr(TextId::CreditComposer);
    credits->rightsHeading = tr(TextId::CreditRights);
    credits->assetCredit = tr(TextId::CreditAssets);
    backButton(screen, menu);
    return screen;
}

GameObject* buildStoryModeScreen(GameObject* root, Menu46* menu) {
    GameObject* screen = screenRoot(root, "uiStoryMode");
    GameObject* c = card(screen, tr(TextId::MenuStoryMode), {480, 250}, 10);
    label(c, "Teaser", tr(TextId::StoryTeaser), 18,
          {{0.5f, 0.5f}, {0, 6}, {420, 80}}, TextAnchor::MiddleCenter, palette::softText);
    // Anchored to the card's bottom edge, while the teaser above is anchored to its centre; a
    // change of the card's height therefore changes the gap between them.
    button(c, "StoryLink", tr(TextId::StoryLink), {{0.5f, 0}, {0, 42}, {200, 46}}, palette::primary, call(menu, &Menu46::onClickStoryLink));
    backButton(screen, menu);
    return screen;
}

// Takes no controller because nothing here can be pressed: there is no back button, so leaving
// this screen has to be triggered from elsewhere.
GameObject* buildAdsScreen(GameObject* root) {
    GameObject* screen = screenRoot(root, "uiAds");
    GameObject* c = panel(screen, "Card", {{0.5f, 0.5f}, {0, 0}, {360, 120}}, palette::panel)->gameObject();
    label(c, "Caption", tr(TextId::AdsComingBack), 22, {{0.5f, 0.5f}, {0, 0}, {320, 40}}, TextAnchor::MiddleCenter, palette::softText);
    return screen;
}

GameObject* buildLoadingScreen(GameObject* root, Menu46* menu) {
    GameObject* screen = screenRoot(root, "uiLoading");
    picture(screen, "Badge", menupictures::kBadge, {{0.5f, 0.5f}, {0, 132}, {110, 110}});
    label(screen, "Title", tr(TextId::GameName), 44, {{0.5f, 0.5f}, {0, 50}, {500, 56}});
    label(screen, "Tip", tr(TextId::LoadingTip), 17, {{0.5f, 0.5f}, {0, 4}, {620, 26}},
          TextAnchor::MiddleCenter, palette::softText);

    // The busy panel, the Go button and the wait text all use this one place. They would overlap,
    // so only one of them may be active at a time.
    const Place middle{{0.5f, 0.5f}, {0, -78}, {270, 64}};
    GameObject* busy = panel(screen, "BtLoading", middle, palette::panel)->gameObject();
    // Left-aligned in a box just wide enough, so the word stays put as its dots come and go.
    menu->Loading = label(busy, "Loading", tr(TextId::Loading), 24, {{0.5f, 0.5f}, {10, 0}, {116, 56}}, TextAnchor::MiddleLeft);
    // The field holds the panel, and the word is its child, so switching the panel off hides both.
    // The text has a field of its own so that it can be changed while the panel stays.
    menu->BtLoading = busy;
    // Stored as an object rather than as a button, since SetActive works on objects; the wait text
    // and the way back are kept in the same form.
    menu->BtGo = button(screen, "BtGo", tr(TextId::Go), middle, palette::play, call(menu, &Menu46::onClickPlay), 32)->gameObject();
    menu->BtPleasewait = label(screen, "BtPleasewait", tr(TextId::PleaseWait), 24, middle)->gameObject();
    // Sits where backButton() would put its button but is built by hand: it must call the abort
    // handler instead of onClickBack, and the controller needs the object.
    menu->BtHome = button(screen, "BtHome", tr(TextId::Back), {{0, 0}, {22, 22}, {120, 46}, {0, 0}}, palette::quiet,
                          call(menu, &Menu46::onClickPlayAbort))
                       ->gameObject();
    return screen;
}

GameObject* buildQuitQuestion(GameObject* root, Menu46* menu) {
    GameObject* screen = screenRoot(root, "QuitQuestion");
    GameObject* c = card(screen, tr(TextId::QuitQuestion), {400, 180}, 10);
    // The quitting answer gets the quiet tint and staying gets the bright one, so the harmless
    // choice stands out. Centres 176 units apart with a width of 150 leave a gap of 26 between the
    // two.
    button(c, "BtQuitYes", tr(TextId::QuitYes), {{0.5f, 0}, {-88, 46}, {150, 50}}, palette::quiet, call(menu, &Menu46::onClickQuitYes));
    button(c, "BtQuitNo", tr(TextId::QuitNo), {{0.5f, 0}, {88, 46}, {150, 50}}, palette::play, call(menu, &Menu46::onClickQuitNo));
    // Watched from the canvas, which stays active while the panel comes and goes.
    auto* question = root->AddComponent<QuitQuestion>();
    question->menu = menu;
    question->panel = screen;
    // The screen hides itself because the loop at the end of buildMenuScene() covers the
    // controller's six screens and not this one.
    screen->SetActive(false);
    return screen;
}

}  // namespace content::menuscreens
