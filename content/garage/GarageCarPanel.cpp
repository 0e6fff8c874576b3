// The car view's panel: browsing arrows, page dots, the three rating bars,
// the price and time-lock signs, and the play and unlock buttons.
#include "content/garage/GarageBuild.h"
#include "content/garage/GaragePictures.h"
#include "content/garage/GarageWidgets.h"
#include "game/core/Texts.h"
#include "game/garage/BuyWarning.h"
#include "game/garage/CamGarage.h"

namespace content::garagebuild {

using namespace garageui;

void buildCarPanel(eng::GameObject* root, CamGarage* garage) {
    eng::GameObject* carPanel = filler(root, "CanvasCAR")->gameObject();
    garage->CanvasCAR = carPanel;

    iconButton(carPanel, "BtPrev", garagepictures::arrow(false), {{0, 0.5f}, {44, 10}, {52, 80}}, call(garage, &CamGarage::PreviousCar));
    iconButton(carPanel, "BtNext", garagepictures::arrow(true), {{1, 0.5f}, {-44, 10}, {52, 80}}, call(garage, &CamGarage::NextCar));

    // Ratings, bottom left.
    eng::ui::Image* stats = panel(carPanel, "Ratings", {{0, 0}, {14, 76}, {250, 118}, {0, 0}}, palette::panel);
    stats->raycastTarget = false;
    label(stats->gameObject(), "Heading", tr(TextId::StatsHeading), 18, {{0, 1}, {14, -6}, {120, 26}, {0, 1}}, eng::TextAnchor::MiddleLeft, palette::text);
    garage->progressAcc = ratingBar(stats->gameObject(), "Acceleration", tr(TextId::StatAcceleration), {{0, 1}, {14, -46}, {222, 24}, {0, 0.5f}}, {1.f, 0.55f, 0.2f, 1});
    garage->progressSpeed = ratingBar(stats->gameObject(), "TopSpeed", tr(TextId::Speed), {{0, 1}, {14, -72}, {222, 24}, {0, 0.5f}}, {0.3f, 0.75f, 1.f, 1});
    garage->progressHand = ratingBar(stats->gameObject(), "Handling", tr(TextId::StatHandling), {{0, 1}, {14, -98}, {222, 24}, {0, 0.5f}}, {0.45f, 0.9f, 0.45f, 1});

    // Page dots above the tabs.
    eng::ui::RectTransform* dots = element(carPanel, "Dots", {{0.5f, 0}, {0, 80}, {220, 20}});
    garage->pointOn = garagepictures::dot(true);
    garage->pointOff = garagepictures::dot(false);
    for (int i = 0; i < CamGarage::kCarCount; ++i)
        garage->allPoints.emplace_back(
            picture(dots->gameObject(), "Dot", garage->pointOff, {{0.5f, 0.5f}, {(float(i) - 4.5f) * 20.f, 0}, {14, 14}}));

    // The locks, top centre under the title.
    eng::ui::Image* priceLock = panel(carPanel, "PriceLock", {{0.5f, 1}, {0, -64}, {230, 56}, {0.5f, 1}}, palette::panel);
    picture(priceLock->gameObject(), "Padlock", garagepictures::padlock(), {{0, 0.5f}, {10, 0}, {40, 40}, {0, 0.5f}});
    picture(priceLock->gameObject(), "Coin", garagepictures::coin(), {{0, 0.5f}, {66, 0}, {28, 28}, {0, 0.5f}});
    garage->txtStarU = label(priceLock->gameObject(), "Price", "0", 26, {{0, 0.5f}, {100, 0}, {120, 40}, {0, 0.5f}}, eng::TextAnchor::MiddleLeft,
                             palette::gold);
    garage->gameobjectLock = priceLock->gameObject();

    eng::ui::Image* timeLock = panel(carPanel, "TimeLock", {{0.5f, 1}, {0, -64}, {290, 64}, {0.5f, 1}}, palette::panel);
    picture(timeLock->gameObject(), "Clock", garagepictures::clock(), {{0, 0.5f}, {10, 0}, {42, 42}, {0, 0.5f}});
    label(timeLock->gameObject(), "Caption", tr(TextId::WaitingUnlock), 15, {{0, 1}, {62, -6}, {210, 20}, {0, 1}}, eng::TextAnchor::MiddleLeft, palette::softText);
    garage->txtTimeUnlock = label(timeLock->gameObject(), "Countdown", "", 24, {{0, 0}, {62, 6}, {220, 32}, {0, 0}}, eng::TextAnchor::MiddleLeft,
                                  palette::text);
    garage->gameobjectLockTime = timeLock->gameObject();

    // Bottom right: drive the shown car, or buy it.
    auto* play = button(carPanel, "BtPlay", tr(TextId::Drive), {{1, 0}, {-98, 104}, {168, 56}}, palette::play, call(garage, &CamGarage::clickBack, 1), 26);
    garage->btPLAY = play->gameObject();
    auto* unlock = button(carPanel, "BtUnlock", tr(TextId::Unlock), {{1, 0}, {-98, 104}, {168, 56}}, palette::unlock,
                          call(garage, &CamGarage::clickUnlockCar), 26);
    unlock->gameObject()->AddComponent<BuyWarning>();
    garage->btUNLOCK = unlock->gameObject();
}

}  // namespace content::garagebuild
