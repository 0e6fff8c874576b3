#pragma once
// The root of the player's car ("Player"): registers itself as
// Config::MyPlayer, picks the input source on its first frame, feeds it every
// frame, and maps the back key and the application-pause event to the
// current game state.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class InputClavier;
class InputTactil;
class PlayerMove;
class CarPhysics;
class GyroManage;
class PauseGui;
class ManageMission;
class Fps;

class MyPlayerManager : public eng::Behaviour {
public:
    eng::Ref<InputClavier> inClavier;
    eng::Ref<InputTactil> inTactil;
    eng::Ref<PlayerMove> playerMove;
    eng::Ref<CarPhysics> carPhysics;
    eng::Ref<PauseGui> pauseMenu;
    eng::Ref<eng::GameObject> InteriorHD;
    eng::Ref<GyroManage> myGyro;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Touch controls on phones, and on desktops when the mouse plays a finger (--touch).
    static bool UseTouchSource();
    // What the back key does in the current state.
    void OnBackKey();

private:
    static void playClick();
    // Partners of the back key, found on the first frame.
    eng::Ref<ManageMission> myMissions;
    eng::Ref<Fps> myFps;
    static void hideUnusedSteering();
};
