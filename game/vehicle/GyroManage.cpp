#include "game/vehicle/GyroManage.h"

#include "engine/scene/GameObject.h"
#include "game/ui/ManageGUI.h"

void GyroManage::Awake() {
    if (eng::GameObject* gui = eng::GameObject::Find("GuiControl")) myGui = gui->GetComponent<ManageGUI>();
}

void GyroManage::Start() { SetForceGyro(isActive); }

void GyroManage::refreshButton(bool onoff) {
    if (ManageGUI* gui = myGui.get()) gui->RefreshBreakTexture(!onoff);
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
