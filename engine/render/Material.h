#pragma once
// Surface description shared by many renderers. Named slots follow the usual
// shader property names: "_MainTex" (main texture, with offset and scale),
// "_Color"/"_TintColor" (colour), "_Cube" (reflection cube map),
// "_EmissionColor" (light the surface gives off regardless of the sun).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/CubeMap.h"
#include "engine/render/Texture.h"

namespace eng {

enum class RenderMode {
    Opaque,       // depth-written, drawn first
    Cutout,       // opaque, pixels with alpha < 0.5 dropped (foliage, fences)
    Transparent,  // alpha blended back to front, no depth write
    Additive,     // light added on top (glows, flares, particles)
};

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}
    static std::shared_ptr<Material> create(std::string name = "Material") { return std::make_shared<Material>(std::move(name)); }
    // An independent copy that shares textures (what a renderer's own instance starts from).
    std::shared_ptr<Material> clone() const;

    std::string name;
    Color color = Color::white();
    Color emission = Color::black();
    std::shared_ptr<Texture> mainTexture;
    std::shared_ptr<CubeMap> reflection;  // "_Cube"
    float reflectivity = 0.35f;           // how strongly "_Cube" shows at grazing angles
    float specular = 0.2f;                // sun highlight strength
    RenderMode renderMode = RenderMode::Opaque;
    bool lit = true;          // false: colour and texture only (signs, sky props, UI-like quads)
    bool doubleSided = false;
    bool fog = true;

    // Named-slot access; an unknown name logs a line and changes nothing.
    void setTexture(std::string_view slot, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> texture(std::string_view slot) const;
    void setCubeMap(std::string_view slot, std::shared_ptr<CubeMap> cube);
    void setColor(std::string_view slot, const Color& c);
    Color getColor(std::string_view slot) const;
    bool hasProperty(std::string_view slot) const;

    // Offsets and scales of any named texture; the shader reads "_MainTex"'s.
    void setTextureOffset(std::string_view slot, const Vec2& offset) { offsets_[std::string(slot)] = offset; }
    Vec2 textureOffset(std::string_view slot) const;
    void setTextureScale(std::string_view slot, const Vec2& scale) { scales_[std::string(slot)] = scale; }
    Vec2 textureScale(std::string_view slot) const;
    Vec2 mainTextureOffset() const { return textureOffset("_MainTex"); }
    void setMainTextureOffset(const Vec2& o) { setTextureOffset("_MainTex", o); }

    bool transparent() const { return renderMode == RenderMode::Transparent || renderMode == RenderMode::Additive; }

private:
    std::map<std::string, Vec2, std::less<>> offsets_;
    std::map<std::string, Vec2, std::less<>> scales_;
};

}  // namespace eng
