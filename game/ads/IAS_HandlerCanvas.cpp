#include "game/ads/IAS_HandlerCanvas.h"

#include "engine/io/OpenUrl.h"
#include "engine/ui/retained/Sprite.h"
#include "game/ads/IAS_Manager.h"

void IAS_HandlerCanvas::Awake() {
    selfImage = GetComponent<eng::ui::Image>();
    if (!selfImage) return;
    eng::ui::Button* button = GetComponent<eng::ui::Button>();
    if (!button) button = gameObject()->AddComponent<eng::ui::Button>();
    selfButton = button;
    button->onClick.AddListener([this] { OnClick(); });
}

void IAS_HandlerCanvas::OnEnable() {
    IAS_Manager::AddTile(this);
    // A tile shown again (a menu entered a second time) takes what is ready now.
    SetupAdvert();
}

void IAS_HandlerCanvas::OnDisable() {
    IAS_Manager::RemoveTile(this);
}

void IAS_HandlerCanvas::SetupAdvert() {
    if (isTextureAssigned || !IAS_Manager::IsAdReady(jsonFileId, adTypeId, adOffset)) return;
    auto texture = IAS_Manager::GetAdTexture(jsonFileId, adTypeId, adOffset);
    activeUrl = IAS_Manager::GetAdURL(jsonFileId, adTypeId, adOffset);
    activePackageName = IAS_Manager::GetAdPackageName(jsonFileId, adTypeId, adOffset);
    if (eng::ui::Image* image = selfImage.get()) {
        image->sprite = eng::ui::Sprite::whole(texture);
        image->color = eng::Color::white();
        image->raycastTarget = true;
    }
    isTextureAssigned = true;
    IAS_Manager::OnImpression(activePackageName, false);
}

void IAS_HandlerCanvas::OnClick() {
    if (!selfButton || activeUrl.empty()) return;
    IAS_Manager::OnClick(activePackageName, false);
    // The link opener takes only http, https and market links.
    eng::OpenURL(activeUrl);
}
