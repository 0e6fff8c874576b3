/*
 * Charges the coins, marks the item as owned and runs the caller's selection before one flush; a
 * refusal returns before anything is changed.
 */
#include "game/garage/Purchase.h"

#include "game/core/Config.h"

namespace garage {

PurchaseResult buyWithCoins(int price, const profile::Key<int>& ownership, const std::function<void()>& select) {
    if (profile::Get(ownership) != 0) return PurchaseResult::AlreadyOwned;
    // A negative price would otherwise add coins in the subtraction below.
    if (price < 0) price = 0;
    if (Config::COINS < price) return PurchaseResult::NotEnoughCoins;
    Config::COINS -= price;
    profile::Set(profile::coins, Config::COINS);
    profile::Set(ownership, 1);
    if (select) select();
    profile::Flush();
    return PurchaseResult::Bought;
}

}  // namespace garage
