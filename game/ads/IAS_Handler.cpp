#include "game/ads/IAS_Handler.h"

#include "engine/input/Input.h"
#include "engine/io/OpenUrl.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/ads/IAS_Manager.h"

void IAS_Handler::Awake() {
    if (!selfTexture) selfTexture = GetComponent<eng::MeshRenderer>();
}

void IAS_Handler::OnEnable() {
    IAS_Manager::AddTile(this);
    SetupAdvert();
}

void IAS_Handler::OnDisable() {
    IAS_Manager::RemoveTile(this);
    pressedOnMe_ = false;
}

void IAS_Handler::SetupAdvert() {
    if (isTextureAssigned || !IAS_Manager::IsAdReady(jsonFileId, adTypeId, adOffset)) return;
    activeUrl = IAS_Manager::GetAdURL(jsonFileId, adTypeId, adOffset);
    activePackageName = IAS_Manager::GetAdPackageName(jsonFileId, adTypeId, adOffset);
    if (eng::MeshRenderer* r = selfTexture.get())
        if (eng::Material* m = r->material()) m->mainTexture = IAS_Manager::GetAdTexture(jsonFileId, adTypeId, adOffset);
    isTextureAssigned = true;
    IAS_Manager::OnImpression(activePackageName, false);
}

bool IAS_Handler::underPointer() const {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return false;
    eng::Vec2 pixel = eng::Input::mousePosition();
    if (eng::Input::touchCount() > 0) pixel = eng::Input::GetTouch(0).position;
    eng::Vec3 origin, direction;
    camera->screenPointToRay(pixel, origin, direction);
    eng::RaycastHit hit;
    return eng::Physics::Raycast(origin, direction, hit) && hit.collider && hit.collider->gameObject() == gameObject();
}

void IAS_Handler::Update() {
    const bool touching = eng::Input::touchCount() > 0;
    const bool down = touching ? eng::Input::GetTouch(0).phase == eng::TouchPhase::Began : eng::Input::GetMouseButtonDown(0);
    const bool up = touching ? (eng::Input::GetTouch(0).phase == eng::TouchPhase::Ended) : eng::Input::GetMouseButtonUp(0);
    if (down) pressedOnMe_ = underPointer();
    if (up) {
        // As a button: the press must begin and end over the tile.
        if (pressedOnMe_ && underPointer()) OnClick();
        pressedOnMe_ = false;
    }
}

void IAS_Handler::OnClick() {
    if (activeUrl.empty()) return;
    IAS_Manager::OnClick(activePackageName, false);
    eng::OpenURL(activeUrl);
}
