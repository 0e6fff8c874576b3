/*
 * Leads from consent to the menu scene. Awake calls Accept itself when the consent is already
 * stored, so a later start takes the same path as the button: hide the dialog, store the consent,
 * load the menu after the pause. Refuse goes to Publisher::Quit.
 */
#include "game/menu/YinSi.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/ProfileKeys.h"
#include "game/menu/Publisher.h"

namespace {
constexpr int kMenuBuildIndex = 1;
constexpr int kDialogChild = 1;
}  // namespace

YinSi::YinSi() { registerInvocable("Next", &YinSi::Next); }

eng::GameObject* YinSi::dialog() const {
    const eng::Transform& t = transform();
    // The dialog is child 1, so two children are needed; with fewer the result is null.
    if (t.childCount() <= kDialogChild) return nullptr;
    return t.GetChild(kDialogChild)->gameObject();
}

void YinSi::Awake() {
    Publisher::InitPublisherData();
    if (!dialog()) eng::logLine("YinSi: no consent dialog under \"" + gameObject()->name + "\"");
    if (profile::Get(profile::consentGiven) == 1) Accept();
}

void YinSi::Start() { Publisher::InitPublisherData(); }

void YinSi::Accept() {
    if (eng::GameObject* d = dialog()) d->SetActive(false);
    profile::Set(profile::consentGiven, 1);
    // One move to the menu however often the answer comes.
    if (!IsInvoking("Next")) Invoke("Next", kSecondsBeforeMenu);
}

void YinSi::Refuse() { Publisher::Quit(); }

void YinSi::Next() { eng::SceneManager::LoadScene(kMenuBuildIndex); }
