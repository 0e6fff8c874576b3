#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace eng {
namespace {
void unknownSlot(std::string_view what, std::string_view slot) {
    logLine(std::string("material: no ") + std::string(what) + " slot named '" + std::string(slot) + "'");
}
}  // namespace

std::shared_ptr<Material> Material::clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

void Material::setTexture(std::string_view slot, std::shared_ptr<Texture> texture) {
    if (slot == "_MainTex") mainTexture = std::move(texture);
    else unknownSlot("texture", slot);
}

std::shared_ptr<Texture> Material::texture(std::string_view slot) const {
    if (slot == "_MainTex") return mainTexture;
    return nullptr;
}

void Material::setCubeMap(std::string_view slot, std::shared_ptr<CubeMap> cube) {
    if (slot == "_Cube") reflection = std::move(cube);
    else unknownSlot("cube map", slot);
}

void Material::setColor(std::string_view slot, const Color& c) {
    if (slot == "_Color" || slot == "_TintColor") color = c;
    else if (slot == "_EmissionColor") emission = c;
    else unknownSlot("colour", slot);
}

Color Material::getColor(std::string_view slot) const {
    if (slot == "_EmissionColor") return emission;
    return color;
}

bool Material::hasProperty(std::string_view slot) const {
    return slot == "_MainTex" || slot == "_Cube" || slot == "_Color" || slot == "_TintColor" || slot == "_EmissionColor";
}

Vec2 Material::textureOffset(std::string_view slot) const {
    auto it = offsets_.find(slot);
    return it == offsets_.end() ? Vec2(0) : it->second;
}

Vec2 Material::textureScale(std::string_view slot) const {
    auto it = scales_.find(slot);
    return it == scales_.end() ? Vec2(1) : it->second;
}

}  // namespace eng
