/*
 * Lets the player try, buy and select a colour for the tyre smoke. Clicking an available colour
 * saves it at once, while a locked one is only previewed and brings up the unlock button, which
 * then buys the entry remembered in SelectedColor. Config::COLORSMOKE holds the colour in use, and
 * the entries compare themselves with it to show their frame.
 */
#include "game/garage/SmokeMenu.h"

#include <cmath>
#include <string>

#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/core/Toast.h"
#include "game/garage/BesideEntry.h"
#include "game/garage/CamGarage.h"
#include "game/garage/Purchase.h"

namespace {
// Allows a difference below 0.001 per channel and ignores alpha: 0.5 and 0.5004 match, 0.5 and
// 0.502 do not.
bool sameColour(const eng::Color& a, const eng::Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// Leaves the flush to the caller, so a purchase can write coins, ownership and colour under a
// single one.
void saveSmokeColour(const eng::Color& c) {
    Config::COLORSMOKE = c;
    profile::Set(profile::smokeR, c.r);
    profile::Set(profile::smokeG, c.g);
    profile::Set(profile::smokeB, c.b);
}
}  // namespace

bool SmokeColorOne::isAvailable() const { return CoinNeeded == 0 || profile::Get(profile::smokeUnlocked(ID)) != 0; }

void SmokeColorOne::RefreshUI() {
    if (eng::GameObject* tag = goPrice.get()) tag->SetActive(!isAvailable());
    if (eng::ui::Text* t = txtPrice.get()) t->text = std::to_string(CoinNeeded);
    if (eng::GameObject* frame = goSelected.get()) frame->SetActive(sameColour(SmokeColor, Config::COLORSMOKE));
}

SmokeColorOne* SmokeMenu::entry(int i) const {
    if (i < 0 || i >= int(allColors.size())) return nullptr;
    return allColors[std::size_t(i)].get();
}

void SmokeMenu::RefreshUI() {
    for (const auto& c : allColors)
        if (SmokeColorOne* one = c.get()) one->RefreshUI();
    if (eng::GameObject* b = UnlockBT.get()) b->SetActive(false);
}

void SmokeMenu::SaveColor() {
    if (eng::GameObject* b = UnlockBT.get()) b->SetActive(false);
    const SmokeColorOne* one = entry(SelectedColor);
    if (!one) return;
    saveSmokeColour(one->SmokeColor);
    profile::Flush();
}

void SmokeMenu::OnClickColor(int i) {
    SmokeColorOne* one = entry(i);
    if (!one) return;
    // Set before the availability check, because the unlock button passes no index and buys
    // whatever was clicked last.
    SelectedColor = i;
    CamGarage* shop = myGarage.get();
    if (shop) shop->playClick();
    if (one->isAvailable()) {
        SaveColor();
        if (shop) shop->ChangeSmokeColor(Config::COLORSMOKE);
        RefreshUI();
        return;
    }
    if (eng::GameObject* b = UnlockBT.get()) {
        b->SetActive(true);
        garage::moveToEntryHeight(b, one->gameObject());
    }
    // Preview only: Config::COLORSMOKE and the profile keep the old colour until the purchase goes
    // through.
    if (shop) shop->ChangeSmokeColor(one->SmokeColor);
}

void SmokeMenu::OnClickUnlockBT() {
    CamGarage* shop = myGarage.get();
    if (shop) shop->playClick();
    const SmokeColorOne* one = entry(SelectedColor);
    if (!one) return;
    const eng::Color colour = one->SmokeColor;
    const garage::PurchaseResult result =
        garage::buyWithCoins(one->CoinNeeded, profile::smokeUnlocked(one->ID), [colour] { saveSmokeColour(colour); });
    // The preview and the unlock button stay as they are; no coins were taken.
    if (result == garage::PurchaseResult::NotEnoughCoins) {
        if (Toast* t = Config::myToast.get()) t->showToast(tr(TextId::NotEnoughCoins));
        return;
    }
    // The colour is owned already, so it is selected without a charge.
    if (result == garage::PurchaseResult::AlreadyOwned) {
        SaveColor();
        RefreshUI();
        return;
    }
    if (shop) {
        shop->RefreshCoinUI();
        shop->ChangeSmokeColor(Config::COLORSMOKE);
    }
    RefreshUI();
    if (Toast* t = Config::myToast.get()) t->showToast(tr(TextId::SmokeUnlocked));
}
