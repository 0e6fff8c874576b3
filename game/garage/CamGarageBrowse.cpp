// Browsing the cars, their locks and unlocking with coins.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/core/Toast.h"
#include "game/core/Utils.h"
#include "game/garage/CamGarage.h"
#include "game/garage/CarInfo.h"
#include "game/garage/GarageClock.h"
#include "game/garage/Purchase.h"

namespace {
void toast(const char* message) {
    if (Toast* t = Config::myToast.get()) t->showToast(message);
}

void showScale(eng::GameObject* car, float scale) {
    if (car) car->transform().setLocalScale(eng::Vec3(scale));
}
}  // namespace

eng::GameObject* CamGarage::shownCar() const {
    if (currentCar < 0 || currentCar >= int(allCars.size())) return nullptr;
    return allCars[std::size_t(currentCar)].get();
}

CarInfo* CamGarage::shownCarInfo() const {
    eng::GameObject* car = shownCar();
    return car ? car->GetComponent<CarInfo>() : nullptr;
}

void CamGarage::setDot(int index, bool on) {
    if (index < 0 || index >= int(allPoints.size())) return;
    if (eng::ui::Image* dot = allPoints[std::size_t(index)].get()) dot->sprite = on ? pointOn : pointOff;
}

// --- previous and next ------------------------------------------------------------------------

void CamGarage::NextCar() {
    playClick();
    if (carStep != 0) return;
    const int from = currentCar;
    currentCar = std::min(currentCar + 1, int(allCars.size()) - 1);
    if (currentCar == from) return;
    eng::GameObject* incoming = shownCar();
    if (!incoming) {
        // Not loaded (yet): stay on the car that is shown.
        currentCar = from;
        return;
    }
    carStep = 2;
    carCountScale = 0;
    incoming->SetActive(true);
    showScale(incoming, 0);
    setDot(currentCar, true);
    setDot(currentCar - 1, false);
    updateCarInfo();
}

void CamGarage::PreviousCar() {
    playClick();
    if (carStep != 0) return;
    const int from = currentCar;
    currentCar = std::max(currentCar - 1, 0);
    if (currentCar == from) return;
    eng::GameObject* incoming = shownCar();
    if (!incoming) {
        currentCar = from;
        return;
    }
    carStep = 1;
    carCountScale = 0;
    incoming->SetActive(true);
    showScale(incoming, 0);
    setDot(currentCar, true);
    setDot(currentCar + 1, false);
    updateCarInfo();
}

void CamGarage::updateSwap(float dt) {
    if (carStep != 1 && carStep != 2) return;
    const int outgoingIndex = carStep == 1 ? currentCar + 1 : currentCar - 1;
    eng::GameObject* incoming = shownCar();
    eng::GameObject* outgoing =
        outgoingIndex >= 0 && outgoingIndex < int(allCars.size()) ? allCars[std::size_t(outgoingIndex)].get() : nullptr;
    carCountScale += dt * Speed;
    showScale(incoming, eng::clamp01(carCountScale - 0.5f));
    showScale(outgoing, eng::clamp01(1.f - carCountScale));
    if (carCountScale > 1.5f) {
        carStep = 0;
        showScale(incoming, 1);
        if (outgoing) {
            outgoing->SetActive(false);
            showScale(outgoing, 1);
        }
    }
}

// --- showing a car -----------------------------------------------------------------------------

void CamGarage::setBars(const CarInfo& info) {
    auto bar = [](const eng::Ref<eng::ui::Image>& img, float value) {
        if (eng::ui::Image* i = img.get()) i->fillAmount = eng::clamp01(value / 100.f);
    };
    bar(progressAcc, info.Acc100);
    bar(progressSpeed, info.Speed100);
    bar(progressHand, info.Hand100);
    if (eng::ui::Text* t = txtStarU.get()) t->text = Utils::FormatSpaceNumber(static_cast<long long>(info.StarToUnlock));
}

void CamGarage::updateCarInfo() {
    CancelInvoke();
    CalculUnlockTime = false;
    show(gameobjectLock, false);
    show(gameobjectLockTime, false);
    show(btPLAY, false);
    show(btUNLOCK, false);
    CarInfo* info = shownCarInfo();
    if (!info) return;
    setBars(*info);

    TimeNow = garage::secondsSince2010();
    const bool owned = profile::Get(profile::carUnlocked(info->ID)) == 1;
    lock_ = garage::judgeLock(*info, currentCar, owned, TimeNow, TimeFirstLaunch);
    TimeLeft = TimeNow - TimeFirstLaunch;
    if (lock_.timeLockOpened) {
        // Opened by waiting: it stays open even if the clock is set back later.
        profile::Set(profile::carUnlocked(info->ID), 1);
    }
    switch (lock_.state) {
        case garage::LockState::TimeLocked:
            CustumViewDisableBT(true);
            CalculUnlockTime = true;
            TimeLeft = lock_.secondsLeft;
            tmpCountSec = 0;
            if (eng::ui::Text* t = txtTimeUnlock.get()) t->text = garage::formatCountdown(TimeLeft);
            if (carStep != 0) Invoke("delayLockTimeTrue", 0.1f);
            else delayLockTimeTrue();
            break;
        case garage::LockState::PriceLocked:
            CustumViewDisableBT(true);
            if (carStep != 0) Invoke("delayLockTrue", 0.1f);
            else delayLockTrue();
            break;
        case garage::LockState::Unlocked:
            CustumViewDisableBT(false);
            Config::CAR = currentCar + 1;
            profile::Set(profile::car, Config::CAR);
            profile::Flush();
            show(btPLAY, true);
            break;
    }
    ChangeTire(Config::TIRE);
    SetMainTexture();
}

// The lock signs come up as the incoming car has grown, not over the old one.
void CamGarage::delayLockTrue() {
    show(gameobjectLock, true);
    show(btUNLOCK, true);
}

void CamGarage::delayLockTimeTrue() { show(gameobjectLockTime, true); }

void CamGarage::updateCountdown(float dt) {
    if (!CalculUnlockTime) return;
    tmpCountSec += dt;
    if (tmpCountSec < 1) return;
    tmpCountSec = 1 - tmpCountSec;
    TimeLeft -= 1;
    if (TimeLeft <= 0) {
        // Judged again against the clock: it opens now unless the clock disagrees.
        TimeLeft = 0;
        CalculUnlockTime = false;
        if (eng::ui::Text* t = txtTimeUnlock.get()) t->text = garage::formatCountdown(0);
        updateCarInfo();
        return;
    }
    if (eng::ui::Text* t = txtTimeUnlock.get()) t->text = garage::formatCountdown(TimeLeft);
}

// --- buying -------------------------------------------------------------------------------------

void CamGarage::clickUnlockCar() {
    playClick();
    CarInfo* info = shownCarInfo();
    if (!info) return;
    // Only a car the garage shows as for sale can be bought; a second click on
    // a car already bought (or a time-locked one) charges nothing.
    if (lock_.state != garage::LockState::PriceLocked) {
        updateCarInfo();
        return;
    }
    const int carNumber = currentCar + 1;
    const garage::PurchaseResult result = garage::buyWithCoins(info->StarToUnlock, profile::carUnlocked(info->ID), [carNumber] {
        Config::CAR = carNumber;
        profile::Set(profile::car, carNumber);
    });
    switch (result) {
        case garage::PurchaseResult::NotEnoughCoins: toast(tr(TextId::NotEnoughCoins)); return;
        case garage::PurchaseResult::AlreadyOwned: updateCarInfo(); return;
        case garage::PurchaseResult::Bought: break;
    }
    RefreshCoinUI();
    updateCarInfo();
    toast(tr(TextId::CarNotLocked));
    if (eng::AudioSource* s = audioIAP.get()) s->Play();
}
