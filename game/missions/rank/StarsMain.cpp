#include "game/missions/rank/StarsMain.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/core/Utils.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/ManageMission.h"
#include "game/missions/rank/FindBonus.h"
#include "game/missions/rank/StarsOne.h"

namespace {

constexpr int kHighestRank = ManageMission::PALIER_RANK * ManageMission::NB_RANK - 1;
const eng::Vec3 kBurstAboveStar{0, 1, 0};

// A damaged profile can hold any balance; the sum must not wrap.
int saturatingAdd(int a, int b) { return int(std::clamp<long long>((long long)a + b, INT_MIN, INT_MAX)); }

}  // namespace

void StarsMain::Awake() {
    allStars.clear();
    for (StarsOne* star : gameObject()->GetComponentsInChildren<StarsOne>(true)) allStars.push_back(star);
    findStars = profile::Get(profile::findStars);
    player = partner::FindObject("Player");
    offerPanel_ = partner::FindOptional<CanvasMission>("CanvasMission");
}

void StarsMain::Start() {
    // Start-up creates the car in the same scene build; a late one is found here.
    if (!player) player = partner::FindObject("Player");
    if (!player) eng::logLine("MainStars: no scene object \"Player\", the stars are not culled by distance");
}

void StarsMain::Update() {
    // Culling follows the quality manager's periodic tick, and only in free driving:
    // during a mission every star stays hidden.
    if (!Config::refreshObjectQuality || Config::MissionStep != Config::mstepNone) return;
    const eng::GameObject* p = player.get();
    if (!p) return;
    const eng::Vec3 from = p->transform().position();
    for (const auto& ref : allStars) {
        StarsOne* star = ref.get();
        if (!star || !star->Available) continue;
        star->gameObject()->SetActive(Utils::DistanceFast(from, star->transform().position()) <= Config::ObjectDistance);
    }
}

void StarsMain::ActiveAllStars(bool yes) {
    for (const auto& ref : allStars)
        if (StarsOne* star = ref.get()) star->gameObject()->SetActive(yes && star->Available);
}

void StarsMain::GetOneMore(const eng::Vec3& pos) {
    findStars += 1;
    profile::Set(profile::findStars, findStars);
    announce(pos);
    pay();
    // One flush for the count, the payout and the star's own flag: a kill
    // keeps all of the pickup or none of it.
    profile::Flush();
}

void StarsMain::announce(const eng::Vec3& pos) {
    if (balloonExplode) eng::Instantiate(*balloonExplode, pos + kBurstAboveStar, transform().rotation());
    if (!FindBonusUi) return;
    eng::GameObject* popup = eng::Instantiate(*FindBonusUi);
    FindBonus* bonus = popup ? popup->GetComponentInChildren<FindBonus>(true) : nullptr;
    if (!bonus) {
        eng::logLine("MainStars: the bonus popup has no FindBonus");
        return;
    }
    if (eng::ui::Text* t = bonus->txtText.get()) t->text = texts::Format(TextId::BonusFound, {Utils::FormatSpaceNumber((long long)GiveCoins)});
    if (eng::ui::Text* t = bonus->txtText2.get()) t->text = texts::Format(TextId::BonusCount, {std::to_string(findStars)});
}

void StarsMain::pay() {
    Config::COINS = saturatingAdd(Config::COINS, GiveCoins);
    // A player without a rank yet starts from 0 points.
    Config::RANK = int(std::clamp<long long>((long long)std::max(Config::RANK, 0) + GiveCoins, 0, kHighestRank));
    profile::Set(profile::rank, Config::RANK);
    profile::Set(profile::coins, Config::COINS);
    // The balance on screen would otherwise lag 10 000 behind until the next win.
    if (CanvasMission* panel = offerPanel_.get()) panel->RefreshTotalCoin();
}
