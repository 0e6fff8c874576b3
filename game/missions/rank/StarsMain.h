#pragma once
// The bonus stars ("MainStars", parent of every star): each is collected once
// per profile and pays GiveCoins in coins and rank points.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class CanvasMission;
class StarsOne;

class StarsMain : public eng::Behaviour {
public:
    std::vector<eng::Ref<StarsOne>> allStars;
    std::shared_ptr<eng::Prefab> balloonExplode;
    std::shared_ptr<eng::Prefab> FindBonusUi;
    int findStars = 0;
    eng::Ref<eng::GameObject> player;  // "Player", whose transform the culling measures from
    int GiveCoins = 10000;

    void Awake() override;
    void Start() override;
    void Update() override;
    void ActiveAllStars(bool yes);
    void GetOneMore(const eng::Vec3& pos);

private:
    void announce(const eng::Vec3& pos);
    void pay();
    eng::Ref<CanvasMission> offerPanel_;  // shows the coin balance while driving freely
};
