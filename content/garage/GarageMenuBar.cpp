// The root canvas and the bar shown in every view: back, the coin total, the
// rate and update buttons, and the four view tabs along the bottom.
#include "content/garage/GarageBuild.h"
#include "content/garage/GaragePictures.h"
#include "content/garage/GarageWidgets.h"
#include "engine/ui/retained/Canvas.h"
#include "game/core/Texts.h"
#include "game/garage/BuyMenu.h"
#include "game/garage/CamGarage.h"

namespace content::garagebuild {

using namespace garageui;

eng::GameObject* buildCanvasRoot() {
    eng::GameObject* root = eng::GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<eng::ui::Canvas>();
    canvas->referenceResolution = {800, 480};
    canvas->matchWidthOrHeight = 1;
    canvas->sortingOrder = 10;
    return root;
}

void buildMenuBar(eng::GameObject* root, CamGarage* garage) {
    eng::GameObject* bar = filler(root, "CanvasMenu")->gameObject();
    garage->CanvasMenu = bar;

    button(bar, "BtBack", tr(TextId::Back), {{0, 1}, {14, -12}, {104, 42}, {0, 1}}, palette::quiet, call(garage, &CamGarage::clickBack, 0));
    label(bar, "Title", tr(TextId::GarageTitle), 26, {{0, 1}, {132, -13}, {200, 42}, {0, 1}}, eng::TextAnchor::MiddleLeft);

    eng::ui::Image* coins = panel(bar, "CoinBox", {{1, 1}, {-14, -12}, {164, 42}, {1, 1}}, palette::panel);
    picture(coins->gameObject(), "CoinIcon", garagepictures::coin(), {{0, 0.5f}, {8, 0}, {30, 30}, {0, 0.5f}});
    garage->CoinsUI = label(coins->gameObject(), "Coins", "0", 22, {{1, 0.5f}, {-12, 0}, {118, 36}, {1, 0.5f}}, eng::TextAnchor::MiddleRight,
                            palette::gold);

    auto* rate = button(bar, "BtRate", tr(TextId::GarageRate), {{1, 1}, {-188, -12}, {84, 42}, {1, 1}}, palette::primary, call(garage, &CamGarage::OnClickRate), 18);
    bar->AddComponent<BuyMenu>()->RatePanel = rate;
    button(bar, "BtUpdate", tr(TextId::GarageUpdate), {{1, 1}, {-282, -12}, {84, 42}, {1, 1}}, palette::quiet, call(garage, &CamGarage::clickUpdateGame), 18);

    // The view tabs; the garage disables them while a glide runs or the car is locked.
    struct Tab {
        const char* name;
        TextId caption;
        void (CamGarage::*open)();
        eng::Ref<eng::ui::Button> CamGarage::*slot;
    };
    const Tab tabs[] = {{"BtViewCar", TextId::TabCar, &CamGarage::CustumCarBT, &CamGarage::viewMoveCarBT},
                        {"BtViewTire", TextId::TabTyres, &CamGarage::CustumTireBT, &CamGarage::viewMoveTireBT},
                        {"BtViewSmoke", TextId::TabSmoke, &CamGarage::CustumSmokeBT, &CamGarage::viewMoveSmokeBT},
                        {"BtViewPaint", TextId::TabPaint, &CamGarage::CustumPaintBT, &CamGarage::viewMovePaintBT}};
    eng::ui::Image* strip = panel(bar, "Tabs", {{0.5f, 0}, {0, 10}, {500, 54}, {0.5f, 0}}, palette::panel);
    for (int i = 0; i < 4; ++i) {
        auto* b = button(strip->gameObject(), tabs[i].name, tr(tabs[i].caption), {{0.5f, 0.5f}, {-186.f + 124.f * float(i), 0}, {114, 42}},
                         palette::panelLight, call(garage, tabs[i].open), 20);
        b->colors.disabledColor = {0.6f, 0.6f, 0.65f, 0.45f};
        garage->*tabs[i].slot = b;
    }
}

}  // namespace content::garagebuild
