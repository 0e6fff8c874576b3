#pragma once
// An advert tile in the 3D scene: a quad with a collider whose renderer
// shows the picture of the advert its slot has ready; a press released over
// its collider opens that advert's store link.
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

class IAS_Handler : public eng::Behaviour {
public:
    int jsonFileId = 0;
    int adTypeId = 1;  // the slot number
    int adOffset = 0;
    eng::Ref<eng::MeshRenderer> selfTexture;
    std::string activeUrl, activePackageName;
    bool isTextureAssigned = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;
    void OnIASReady() { SetupAdvert(); }
    void OnIASForced() {
        isTextureAssigned = false;
        SetupAdvert();
    }
    void SetupAdvert();
    void OnClick();

private:
    bool underPointer() const;
    bool pressedOnMe_ = false;
};
