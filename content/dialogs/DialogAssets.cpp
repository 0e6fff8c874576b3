// What the dialogs create while they run: the coin burst of the win dialog
// and the cover laid over an interstitial advert.
#include <algorithm>

#include "content/dialogs/DialogPanels.h"
#include "content/dialogs/DialogWidgets.h"
#include "engine/core/Screen.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/DestroyTime.h"
#include "game/core/Texts.h"
#include "game/missions/dialogs/FlyingCoin.h"

namespace content::dialogs {

namespace {
using eng::GameObject;
using eng::Vec2;

// A short hop up and away from the number, which keeps counting.
constexpr Vec2 kThrows[] = {{-100, 190}, {-70, 215}, {-40, 200}, {-15, 225}, {10, 185}};
constexpr float kCoinLife = 0.8f;
}  // namespace

GameObject* BuildCoinBurst() {
    GameObject* root = GameObject::Create("AddCoins");
    // Laid under the balance by the win dialog: the coins leave from the
    // coin picture at its left.
    auto* rect = root->AddComponent<eng::ui::RectTransform>();
    rect->setAnchors({0, 0.5f}, {0, 0.5f});
    rect->anchoredPosition = {-22, 0};
    rect->sizeDelta = {0, 0};
    for (Vec2 v : kThrows) {
        GameObject* coin = Element(root, "Coin", {0.5f, 0.5f}, {0, 0}, {22, 22})->gameObject();
        AddImage(coin, "dialog/coin");
        auto* fly = coin->AddComponent<FlyingCoin>();
        fly->velocity = v;
        fly->lifetime = kCoinLife;
    }
    root->AddComponent<DestroyTime>()->timeDestroy = kCoinLife + 0.1f;
    return root;
}

GameObject* BuildLoadingAdsOverlay() {
    GameObject* root = GameObject::Create("LoadingAds");
    auto* canvas = root->AddComponent<eng::ui::Canvas>();
    canvas->scaleFactor = float(std::max(1, eng::Screen::height())) / 480.f;
    canvas->sortingOrder = 200;  // over everything, the advert's own cover
    auto* cover = AddImage(Stretched(root, "Cover")->gameObject(), nullptr, {0.01f, 0.02f, 0.05f, 0.9f});
    cover->raycastTarget = true;
    Label(root, "Text", tr(TextId::AdvertStarting), {0.5f, 0.5f}, {0, 0}, {400, 40}, {22, palette::kTextSoft, eng::TextAnchor::MiddleCenter, false});
    root->AddComponent<DestroyTime>()->timeDestroy = 1.5f;
    return root;
}

}  // namespace content::dialogs
