#pragma once
// An advert tile on a canvas: shows the picture of the advert its slot has
// ready and opens that advert's store link when clicked. It keeps the first
// advert that becomes ready until the manager asks for a change.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Image.h"

class IAS_HandlerCanvas : public eng::Behaviour {
public:
    int jsonFileId = 0;
    int adTypeId = 1;  // the slot number
    int adOffset = 0;
    std::string activeUrl, activePackageName;
    bool isTextureAssigned = false;
    eng::Ref<eng::ui::Button> selfButton;
    eng::Ref<eng::ui::Image> selfImage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void OnIASReady() { SetupAdvert(); }
    void OnIASForced() {
        isTextureAssigned = false;
        SetupAdvert();
    }
    void SetupAdvert();
    void OnClick();
};
