/*
 * Registers the prefabs the texture painter stamps with, and builds the garage scene's objects in
 * a fixed order. One factory makes the three stamps, which differ only in name, texture and size.
 * The stage comes first, then the camera, because the paint canvas draws on its Camera component
 * and the panel builders take the CamGarage that sits beside it. The painter returned by the
 * canvas step is in turn needed by the paint panel.
 */
#include "content/garage/GarageScene.h"

#include "content/garage/GarageBuild.h"
#include "content/garage/GaragePictures.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/garage/CamGarage.h"
#include "game/garage/TexturePainter.h"

namespace content {

namespace {

eng::GameObject* stamp(const char* name, std::shared_ptr<eng::Texture> texture, float size) {
    eng::GameObject* g = eng::GameObject::Create(name);
    auto* b = g->AddComponent<eng::Billboard>();
    b->facing = eng::BillboardFacing::Fixed;
    b->texture = std::move(texture);
    b->size = {size, size};
    b->renderMode = eng::RenderMode::Transparent;
    return g;
}

// The static is filled on the first call and later calls return the same texture, so the repaint
// stamps share one small image.
std::shared_ptr<eng::Texture> flatWhite() {
    static auto t = [] {
        eng::Image img(4, 4, 4);
        for (auto& p : img.pixels) p = 255;
        return eng::Texture::fromImage(std::move(img), {eng::TextureFilter::Nearest, eng::TextureWrap::Clamp, false});
    }();
    return t;
}

}  // namespace

void registerGarageAssets() {
    eng::Assets::registerPrefab(TexturePainter::kBrushEntity, [] { return stamp("BrushEntity", garagepictures::softDab(), 0.1f); });
    // The decal stamp starts with no texture, since which decal it shows is not known when the
    // prefab is made.
    eng::Assets::registerPrefab(TexturePainter::kDecalEntity, [] { return stamp("DecalEntity", nullptr, 10.f); });
    // At the painter's repaint scale this still covers the whole canvas with room to spare.
    eng::Assets::registerPrefab(TexturePainter::kRepaintEntity,
                                [] { return stamp("RepaintEntity", flatWhite(), 1.2f / TexturePainter::kRepaintScale); });
}

void buildGarageScene() {
    // The three prefabs are registered together, so finding the brush stands for all of them and a
    // second build of the scene skips the work.
    if (!eng::Assets::exists(TexturePainter::kBrushEntity)) registerGarageAssets();
    garagebuild::buildStage();
    CamGarage* garage = garagebuild::buildGarageCamera();
    TexturePainter* painter = garagebuild::buildPaintCanvas(garage->GetComponent<eng::Camera>());
    eng::GameObject* root = garagebuild::buildCanvasRoot();
    garagebuild::buildMenuBar(root, garage);
    garagebuild::buildCarPanel(root, garage);
    garagebuild::buildTyrePanel(root, garage);
    garagebuild::buildSmokePanel(root, garage);
    garagebuild::buildPaintPanel(root, garage, painter);
    garagebuild::buildOverlays(root, garage);
}

}  // namespace content
