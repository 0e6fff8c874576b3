#include "game/vehicle/MyPlayerManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/ui/InputClavier.h"
#include "game/ui/InputTactil.h"
#include "game/core/Fps.h"
#include "game/core/Partner.h"
#include "game/missions/ManageMission.h"
#include "game/missions/dialogs/PauseGui.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/PlayerMove.h"

bool MyPlayerManager::UseTouchSource() {
    const eng::InputSystem* input = eng::InputSystem::instance();
    return input && input->mouseAsTouch();
}

void MyPlayerManager::Awake() {
    Config::Step = Config::stepRotation;
    if (!Config::muteAll) eng::AudioListener::setPause(false);
    if (eng::GameObject* menu = eng::GameObject::Find("CanvasMenu")) menu->SetActive(false);
    carPhysics = GetComponent<CarPhysics>();
    Config::MyPlayer = this;
    myGyro = GetComponent<GyroManage>();
}

void MyPlayerManager::Start() {
    if (UseTouchSource()) {
        inTactil = GetComponent<InputTactil>();
        if (inTactil) inTactil->StartMe();
        else eng::logLine("Player: no InputTactil, the touch controls do nothing");
    } else {
        inClavier = GetComponent<InputClavier>();
        if (inClavier) inClavier->StartMe();
        else eng::logLine("Player: no InputClavier, the keyboard does nothing");
    }
    playerMove = GetComponent<PlayerMove>();
    if (playerMove) playerMove->StartMe();
    else eng::logLine("Player: no PlayerMove, the car cannot be driven");
    pauseMenu = partner::Find<PauseGui>("PauseBox", "Player");
    myMissions = partner::Find<ManageMission>("Missions", "Player");
    myFps = partner::Find<Fps>("Fps", "Player");
    hideUnusedSteering();
    // The mission flow shows the controls once it has placed the car.
    if (Config::AllControl) Config::AllControl->SetActive(false);
}

void MyPlayerManager::hideUnusedSteering() {
    auto hide = [](const char* name) {
        if (eng::GameObject* g = partner::FindObject(name)) g->SetActive(false);
    };
    switch (Config::PadMode) {
        case 1: hide("SteerPad"); break;
        case 2: hide("RightPad"); break;
        default:
            hide("RightPad");
            hide("SteerPad");
            break;
    }
}

void MyPlayerManager::Update() {
    if (playerMove) {
        if (inTactil) inTactil->UpdateMe(*playerMove);
        else if (inClavier) inClavier->UpdateMe(*playerMove);
    }
    if (eng::Input::backKeyDown()) OnBackKey();
}

void MyPlayerManager::playClick() {
    eng::GameObject* click = partner::FindObject("ClicButton");
    if (auto* source = click ? click->GetComponent<eng::AudioSource>() : nullptr) source->Play();
}

void MyPlayerManager::OnBackKey() {
    switch (Config::Step) {
        case Config::stepIntroCam:
            return;
        case Config::stepFin:
        case Config::stepFinFailed:
        case Config::stepRefuel:
            playClick();
            eng::SceneManager::LoadScene("menu");
            return;
        case Config::stepLoadingMission:
            if (ManageMission* m = myMissions.get()) m->onClickAbortMission();
            return;
        case Config::stepWinMission:
            if (ManageMission* m = myMissions.get()) m->onClickWinEndMission();
            return;
        case Config::stepShowMissions:
            if (ManageMission* m = myMissions.get()) m->onClickMissionsHide();
            return;
        case Config::stepPauseLowFps:
            if (Fps* fps = myFps.get()) fps->onClick_FpsNo();
            return;
        default:
            if (PauseGui* pause = pauseMenu.get()) pause->askForPause();
            return;
    }
}

void MyPlayerManager::OnApplicationPause(bool paused) {
    if (paused && Config::Step != Config::stepPause && pauseMenu) {
        pauseMenu->askForPause();
    } else if (Config::Step == Config::stepPause) {
        // Already paused: stay silent after the resume.
        eng::AudioListener::setPause(true);
    }
}
