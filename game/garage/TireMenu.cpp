/*
 * Handles taps on the tyre buttons and on the unlock button. OnClickTire records the tapped index
 * in SelectedTire, which SaveTire and OnClickUnlockBT read later. The saved choice lives in
 * Config::TIRE and in the profile, and RefreshUI draws the frames from Config::TIRE, so that value
 * has to be set before a refresh.
 */
#include "game/garage/TireMenu.h"

#include <string>

#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/core/Toast.h"
#include "game/garage/BesideEntry.h"
#include "game/garage/CamGarage.h"
#include "game/garage/Purchase.h"

bool TireOne::isAvailable() const { return CoinNeeded == 0 || profile::Get(profile::tireUnlocked(ID)) != 0; }

void TireOne::RefreshUI() {
    if (eng::GameObject* tag = goPrice.get()) tag->SetActive(!isAvailable());
    if (eng::ui::Text* t = txtPrice.get()) t->text = std::to_string(CoinNeeded);
    if (eng::GameObject* frame = goSelected.get()) frame->SetActive(ID == Config::TIRE);
}

// An index outside the list gives null, as can an entry whose object is gone, so callers check the
// result.
TireOne* TireMenu::entry(int i) const {
    if (i < 0 || i >= int(allTires.size())) return nullptr;
    return allTires[std::size_t(i)].get();
}

void TireMenu::RefreshUI() {
    for (const auto& t : allTires)
        if (TireOne* one = t.get()) one->RefreshUI();
    if (eng::GameObject* b = UnlockBT.get()) b->SetActive(false);
}

void TireMenu::SaveTire() {
    if (eng::GameObject* b = UnlockBT.get()) b->SetActive(false);
    const TireOne* one = entry(SelectedTire);
    if (!one) return;
    // Config::TIRE drives the selection frames, while the flushed profile value keeps the choice
    // for later runs.
    Config::TIRE = one->ID;
    profile::Set(profile::tire, Config::TIRE);
    profile::Flush();
}

void TireMenu::OnClickTire(int i) {
    TireOne* one = entry(i);
    if (!one) return;
    SelectedTire = i;
    CamGarage* shop = myGarage.get();
    if (shop) shop->playClick();
    if (one->isAvailable()) {
        SaveTire();
        if (shop) shop->ChangeTire(Config::TIRE);
        RefreshUI();
        return;
    }
    if (eng::GameObject* b = UnlockBT.get()) {
        b->SetActive(true);
        garage::moveToEntryHeight(b, one->gameObject());
    }
    // Preview only: Config::TIRE is left alone and RefreshUI is not called, so the frame stays on
    // the saved tyre and the unlock button stays up.
    if (shop) shop->ChangeTire(one->ID);
}

void TireMenu::OnClickUnlockBT() {
    CamGarage* shop = myGarage.get();
    if (shop) shop->playClick();
    const TireOne* one = entry(SelectedTire);
    if (!one) return;
    const int id = one->ID;
    // The callback carries the id by value and makes the tyre the current one as part of the
    // purchase.
    const garage::PurchaseResult result = garage::buyWithCoins(one->CoinNeeded, profile::tireUnlocked(id), [id] {
        Config::TIRE = id;
        profile::Set(profile::tire, id);
    });
    if (result == garage::PurchaseResult::NotEnoughCoins) {
        if (Toast* t = Config::myToast.get()) t->showToast(tr(TextId::NotEnoughCoins));
        return;
    }
    if (result == garage::PurchaseResult::AlreadyOwned) {
        SaveTire();
        RefreshUI();
        return;
    }
    // ChangeTire is not needed here, because the tap that showed the unlock button already fitted
    // this tyre as a preview.
    if (shop) shop->RefreshCoinUI();
    RefreshUI();
    if (Toast* t = Config::myToast.get()) t->showToast(tr(TextId::TyresUnlocked));
}
