#pragma once
// Buying a garage item with coins as one saved transaction: the item must
// still be for sale, then the coins, the ownership mark and the selection are
// written together and flushed once, so a crash can never keep the item and
// the coins both, and a second click cannot charge twice.
#include <functional>

#include "game/core/ProfileKeys.h"

namespace garage {

enum class PurchaseResult { Bought, AlreadyOwned, NotEnoughCoins };

// `select` writes the selection keys (without flushing) once the item is paid.
PurchaseResult buyWithCoins(int price, const profile::Key<int>& ownership, const std::function<void()>& select);

}  // namespace garage
