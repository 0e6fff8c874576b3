#pragma once
// Runs first in every scene: on the first scene of the process it sizes the
// virtual screen, loads the saved profile into Config and builds the sine
// tables; in every scene it makes sure the persistent service objects exist;
// in a driving scene it picks the handling preset and creates the player's car.
#include "engine/scene/Behaviour.h"

class StartUp : public eng::Behaviour {
public:
    bool FromInGame = true;
    bool initCAR = false;
    int forceModeNormalDrift = 0;

    void Awake() override;
    void LoadPub();

    // Device class and virtual-screen factors for a screen of w × h pixels.
    static void ClassifyScreen(int width, int height, float dpi);
    // Profile values that start-up owns, in key-table order.
    static void LoadProfile();
    // Handling preset selection; the vehicle package reads Config::MODE_DRIFT.
    void SelectHandlingPreset();
    // "car/Car" + Config::CAR at the last saved position, named "Player".
    static eng::GameObject* CreatePlayerCar();

    static constexpr float kDefaultStartX = -319.f, kDefaultStartY = 41.f, kDefaultStartZ = -985.f;
    static constexpr int kMaxRankPoints = 23999;

private:
    static void EnsureServiceObjects();
};
