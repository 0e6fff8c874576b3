#include "content/freeflight/CityAssets.h"

#include "content/city/MinimapRenderer.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/CityMaterials.h"
#include "content/freeflight/FacadeAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"

namespace content {

void registerCityAssets() {
    eng::Assets::registerResource<eng::Texture>("img/minimap", [] {
        // Flat colours: 16 bits a pixel on the GPU lose nothing a player sees, at half the memory.
        return eng::Texture::drawn([] { return city::renderMinimap(cityLayout()); },
                                   {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, true, true});
    });
    eng::Assets::registerResource<eng::Texture>("img/city-facades", [] {
        return eng::Texture::drawn(makeFacadeAtlas, {eng::TextureFilter::Linear, eng::TextureWrap::Repeat, true});
    });
    eng::Assets::registerResource<eng::Texture>("img/city-water", [] {
        return eng::Texture::drawn(makeWaterPicture, {eng::TextureFilter::Linear, eng::TextureWrap::Repeat, true});
    });
}

CityMaterials makeCityMaterials() {
    CityMaterials m;
    m.plain = eng::Material::create("CityPlain");
    m.plain->specular = 0.05f;
    m.plain->reflectivity = 0;

    m.facade = eng::Material::create("CityFacade");
    m.facade->mainTexture = eng::Assets::Load<eng::Texture>("img/city-facades");
    m.facade->specular = 0.25f;
    m.facade->reflectivity = 0;

    m.water = eng::Material::create("CityWater");
    m.water->mainTexture = eng::Assets::Load<eng::Texture>("img/city-water");
    m.water->color = {0.2f, 0.42f, 0.55f, 0.78f};
    m.water->renderMode = eng::RenderMode::Transparent;
    m.water->specular = 0.8f;
    m.water->reflectivity = 0;
    m.water->doubleSided = true;

    auto glow = [](const char* name, const eng::Color& c) {
        auto g = eng::Material::create(name);
        g->lit = false;
        g->color = c;
        return g;
    };
    m.lamp = glow("CityLamp", {1.f, 0.95f, 0.8f, 1.f});
    m.signalRed = glow("SignalRed", {1.f, 0.12f, 0.08f, 1.f});
    m.signalGreen = glow("SignalGreen", {0.2f, 1.f, 0.45f, 1.f});
    m.signalOff = glow("SignalOff", {0.12f, 0.12f, 0.12f, 1.f});

    m.boundary = eng::Material::create("CityBoundary");
    m.boundary->color = {1.f, 0.3f, 0.15f, 0.55f};
    m.boundary->renderMode = eng::RenderMode::Transparent;
    m.boundary->lit = false;
    m.boundary->doubleSided = true;
    return m;
}

}  // namespace content
