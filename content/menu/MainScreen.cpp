// The main screen: the title, the way into the city and the other screens
// down the left, the player's coins and rank badge top right, the driving
// totals along the bottom.
#include "content/hud/Hud.h"
#include "content/hud/RankBadges.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "content/menu/MenuPictures.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "game/core/Texts.h"
#include "game/ads/IAS_HandlerCanvas.h"
#include "game/menu/Menu46.h"

namespace content::menuscreens {
namespace {

using eng::GameObject;
using eng::TextAnchor;
using namespace menuui;

// Everything hangs from the top left corner. The texts have their pivot on the left edge, so x is
// where they begin, however long the translated name is.
void buildTitle(GameObject* screen) {
    picture(screen, "Badge", menupictures::kBadge, {{0, 1}, {70, -54}, {72, 72}});
    label(screen, "Title", tr(TextId::GameName), 40, {{0, 1}, {118, -46}, {300, 50}, {0, 0.5f}}, TextAnchor::MiddleLeft);
    label(screen, "Subtitle", "PATROL CITY", 15, {{0, 1}, {121, -80}, {300, 20}, {0, 0.5f}}, TextAnchor::MiddleLeft, palette::gold);
}

// The pivot makes x each button's left edge. Options and About share the last row: 36 + 124 = 160,
// a gap of 8, then 168 + 124 = 292, which lines up with the right edge of the wide buttons at 36 +
// 256.
void buildButtons(GameObject* screen, Menu46* menu) {
    const eng::Vec2 left{0, 0.5f}, pivot{0, 0.5f};
    button(screen, "Play", tr(TextId::MenuPlay), {left, {36, 64}, {256, 64}, pivot}, palette::play, call(menu, &Menu46::onClickLoading), 30);
    button(screen, "Garage", tr(TextId::Garage), {left, {36, 0}, {256, 48}, pivot}, palette::primary, call(menu, &Menu46::onClickGarage));
    button(screen, "StoryMode", tr(TextId::MenuStoryMode), {left, {36, -58}, {256, 48}, pivot}, palette::primary, call(menu, &Menu46::onClickStoryMode));
    button(screen, "Options", tr(TextId::MenuOptions), {left, {36, -116}, {124, 44}, pivot}, palette::quiet, call(menu, &Menu46::onClickOption), 20);
    button(screen, "About", tr(TextId::MenuAbout), {left, {168, -116}, {124, 44}, pivot}, palette::quiet, call(menu, &Menu46::onClickAbout), 20);
}

// Coins and the rank badge, top right.
void buildWallet(GameObject* screen, Menu46* menu) {
    GameObject* pill = panel(screen, "Coins", {{1, 1}, {-24, -30}, {176, 44}, {1, 0.5f}}, palette::panel)->gameObject();
    picture(pill, "CoinIcon", menupictures::kCoin, {{0, 0.5f}, {24, 0}, {32, 32}});
    menu->StarNbLabel = label(pill, "StarNbLabel", "0", 22, {{1, 0.5f}, {-16, 0}, {110, 40}, {1, 0.5f}}, TextAnchor::MiddleRight,
                              palette::gold);
    auto* rank = element(screen, "Rank", {{1, 1}, {-236, -30}, {58, 58}})->gameObject()->AddComponent<eng::ui::Image>();
    rank->preserveAspect = true;
    rank->raycastTarget = false;
    menu->Rank = rank;
    // Only the badge the player's rank shows gets drawn, when the menu wakes.
    menu->rankPicture = [](int number) -> std::shared_ptr<eng::ui::Sprite> {
        // Gives no sprite outside 0 to 12, unlike rankBadge, which would draw picture 0 there.
        if (number < 0 || number >= kRankPictureCount) return nullptr;
        // Runs before the load so that the path from rankPicturePath can be found. The lambda
        // captures nothing and can therefore be called after this function has returned.
        registerHudAssets();
        return eng::ui::Sprite::whole(eng::Assets::Load<eng::Texture>(rankPicturePath(number)));
    };
    label(screen, "RankCaption", tr(TextId::MenuRank), 13, {{1, 1}, {-236, -68}, {80, 20}}, TextAnchor::MiddleCenter, palette::softText);
}

void buildTotals(GameObject* screen, Menu46* menu) {
    GameObject* strip = panel(screen, "Totals", {{0, 0}, {24, 20}, {560, 44}, {0, 0}}, palette::panel)->gameObject();
    struct Stat {
        const char* icon;
        const char* name;
        float x;
        // A pointer to the member lets one loop store each label in its own field of the menu.
        eng::Ref<eng::ui::Text> Menu46::*field;
    };
    const Stat stats[] = {{menupictures::kRoad, "KMtext", 16, &Menu46::KMtext},
                          {menupictures::kGauge, "Speedtext", 200, &Menu46::Speedtext},
                          {menupictures::kCoin, "Startext", 384, &Menu46::Startext}};
    // Offsets count from the strip's left edge. For the speed at x = 200 the icon is placed at 212
    // and the text box runs from 228 to 378, short of the next entry at 384.
    for (const Stat& s : stats) {
        picture(strip, "Icon", s.icon, {{0, 0.5f}, {s.x + 12, 0}, {22, 22}}, palette::softText);
        menu->*s.field = label(strip, s.name, "", 16, {{0, 0.5f}, {s.x + 28, 0}, {150, 40}, {0, 0.5f}}, TextAnchor::MiddleLeft);
    }
}

}  // namespace

// The menu has to exist already: the builders bind its methods to the buttons and write the
// labels, the rank image with its picture callback, and the tile into its fields. The returned
// object is the parent of the whole screen.
GameObject* buildMainScreen(GameObject* root, Menu46* menu) {
    GameObject* screen = filler(root, "uiMenu")->gameObject();
    buildTitle(screen);
    buildButtons(screen, menu);
    buildWallet(screen, menu);
    buildTotals(screen, menu);
    // Where the cross-promotion manager puts its tile; clear until it has an advert.
    eng::ui::Image* tile = panel(screen, "IASi6", {{1, 0}, {0, 0}, {175, 280}, {1, 0}}, eng::Color::clear());
    // A clear colour only makes the panel invisible; this also keeps its 175 by 280 units from
    // catching taps meant for what lies behind.
    tile->raycastTarget = false;
    tile->gameObject()->AddComponent<IAS_HandlerCanvas>();  // slot 1, the one the menu refreshes
    menu->IASi6 = tile->gameObject();
    return screen;
}

}  // namespace content::menuscreens
