#include "game/vehicle/GyroManage.h"

#include "game/ui/SceneLookup.h"

#if __has_include("game/ui/ManageGUI.h")
#include "game/ui/ManageGUI.h"
#define GYRO_HAS_MANAGE_GUI 1
#endif

void GyroManage::Awake() {
    myGui = SceneLookup::FindBehaviour(eng::GameObject::Find("GuiControl"), "ManageGUI");
}

void GyroManage::Start() { SetForceGyro(isActive); }

void GyroManage::refreshButton(bool onoff) {
#ifdef GYRO_HAS_MANAGE_GUI
    if (auto* gui = dynamic_cast<ManageGUI*>(myGui.get())) gui->RefreshBreakTexture(!onoff);
#else
    (void)onoff;
#endif
}

void GyroManage::apply(bool onoff) {
    if (gyro1) gyro1->SetActive(onoff);
    if (gyro2) gyro2->SetActive(onoff);
    if (audioSiren) {
        if (onoff) audioSiren->Play();
        else audioSiren->Stop();
    }
    isActive = onoff;
}

void GyroManage::SetForceGyro(bool onoff) {
    refreshButton(onoff);
    apply(onoff);
}

bool GyroManage::SetGyro() {
    apply(!isActive);
    return isActive;
}
