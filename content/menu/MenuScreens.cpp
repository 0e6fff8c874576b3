// The menu's other screens: options, credits, the story-mode teaser, the
// short advert screen and the loading screen in front of the city.
#include "content/menu/MenuPictures.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "game/menu/CreditText.h"
#include "game/menu/Menu46.h"

namespace content::menuscreens {
namespace {

using eng::GameObject;
using eng::TextAnchor;
using namespace menuui;

GameObject* screenRoot(GameObject* root, const char* name) { return filler(root, name)->gameObject(); }

void backButton(GameObject* screen, Menu46* menu) {
    button(screen, "Back", "返回", {{0, 0}, {22, 22}, {120, 46}, {0, 0}}, palette::quiet, call(menu, &Menu46::onClickBack));
}

GameObject* card(GameObject* screen, const char* title, eng::Vec2 size, float y = 0) {
    GameObject* c = panel(screen, "Card", {{0.5f, 0.5f}, {0, y}, size}, palette::panel)->gameObject();
    label(c, "Heading", title, 28, {{0.5f, 1}, {0, -36}, {size.x - 40, 40}}, TextAnchor::MiddleCenter, palette::gold);
    return c;
}

}  // namespace

GameObject* buildOptionScreen(GameObject* root, Menu46* menu) {
    GameObject* screen = screenRoot(root, "uiOption");
    GameObject* c = card(screen, "设置", {440, 260}, 10);
    menu->optSound = optionRow(c, "optSound", "关闭声音", {{0.5f, 0.5f}, {0, 18}, {360, 56}}, call(menu, &Menu46::onClickOptionSound));
    menu->optLefthand =
        optionRow(c, "optLefthand", "左手操作", {{0.5f, 0.5f}, {0, -52}, {360, 56}}, call(menu, &Menu46::onClickOptionLefthand));
    label(c, "Hint", "左手操作：方向按钮在左侧，油门在右侧", 15, {{0.5f, 0}, {0, 24}, {400, 22}}, TextAnchor::MiddleCenter,
          palette::softText);
    backButton(screen, menu);
    return screen;
}

GameObject* buildAboutScreen(GameObject* root, Menu46* menu) {
    GameObject* screen = screenRoot(root, "uiAbout");
    panel(screen, "Card", {{0.5f, 0.5f}, {0, 0}, {500, 436}}, palette::panel);
    auto* credits = screen->AddComponent<CreditText>();
    credits->creditTitle = "巡逻城市 Patrol City";
    credits->developer = "巡逻城市开发组 · 2025";
    credits->contact = "意见与建议：请通过游戏的发布渠道联系我们";
    credits->composer = "菜单音乐由游戏实时合成";
    credits->rightsHeading = "版权所有";
    credits->assetCredit = "车辆、城市、人物、图片与声音均由程序生成";
    backButton(screen, menu);
    return screen;
}

GameObject* buildStoryModeScreen(GameObject* root, Menu46* menu) {
    GameObject* screen = screenRoot(root, "uiStoryMode");
    GameObject* c = card(screen, "故事模式", {480, 250}, 10);
    label(c, "Teaser", "警探故事正在制作中，敬请期待！\n在那之前，去城市里巡逻，积累你的警衔吧。", 18,
          {{0.5f, 0.5f}, {0, 6}, {420, 80}}, TextAnchor::MiddleCenter, palette::softText);
    button(c, "StoryLink", "了解更多", {{0.5f, 0}, {0, 42}, {200, 46}}, palette::primary, call(menu, &Menu46::onClickStoryLink));
    backButton(screen, menu);
    return screen;
}

GameObject* buildAdsScreen(GameObject* root) {
    GameObject* screen = screenRoot(root, "uiAds");
    GameObject* c = panel(screen, "Card", {{0.5f, 0.5f}, {0, 0}, {360, 120}}, palette::panel)->gameObject();
    label(c, "Caption", "精彩内容马上回来…", 22, {{0.5f, 0.5f}, {0, 0}, {320, 40}}, TextAnchor::MiddleCenter, palette::softText);
    return screen;
}

GameObject* buildLoadingScreen(GameObject* root, Menu46* menu) {
    GameObject* screen = screenRoot(root, "uiLoading");
    picture(screen, "Badge", menupictures::kBadge, {{0.5f, 0.5f}, {0, 132}, {110, 110}});
    label(screen, "Title", "巡逻城市", 44, {{0.5f, 0.5f}, {0, 50}, {500, 56}});
    label(screen, "Tip", "提示：方向键或 W/A/S/D 驾驶，空格键开关警灯和警笛", 17, {{0.5f, 0.5f}, {0, 4}, {620, 26}},
          TextAnchor::MiddleCenter, palette::softText);

    const Place middle{{0.5f, 0.5f}, {0, -78}, {270, 64}};
    GameObject* busy = panel(screen, "BtLoading", middle, palette::panel)->gameObject();
    // Left-aligned in a box just wide enough, so the word stays put as its dots come and go.
    menu->Loading = label(busy, "Loading", "加载中", 24, {{0.5f, 0.5f}, {10, 0}, {116, 56}}, TextAnchor::MiddleLeft);
    menu->BtLoading = busy;
    menu->BtGo = button(screen, "BtGo", "出发！", middle, palette::play, call(menu, &Menu46::onClickPlay), 32)->gameObject();
    menu->BtPleasewait = label(screen, "BtPleasewait", "请稍候…", 24, middle)->gameObject();
    menu->BtHome = button(screen, "BtHome", "返回", {{0, 0}, {22, 22}, {120, 46}, {0, 0}}, palette::quiet,
                          call(menu, &Menu46::onClickPlayAbort))
                       ->gameObject();
    return screen;
}

}  // namespace content::menuscreens
