// The painter's hidden canvas, far below the showroom: an orthographic
// camera of size 0.5 filming a unit quad that shows the current paint, with
// the stamps laid over it, into the 1024 x 1024 texture the car wears while
// it is being painted.
#include "content/garage/GarageBuild.h"
#include "content/garage/GaragePictures.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/garage/TexturePainter.h"

namespace content::garagebuild {

namespace {
constexpr int kCanvasSize = 1024;
const eng::Vec3 kCanvasOrigin{0, -500, 0};
}  // namespace

TexturePainter* buildPaintCanvas(eng::Camera* sceneCamera) {
    eng::GameObject* rig = eng::GameObject::Create("Painter");
    rig->layer = kCanvasLayer;
    rig->transform().setPosition(kCanvasOrigin);

    auto target = eng::RenderTexture::create(kCanvasSize, kCanvasSize);
    eng::GameObject* camObject = eng::GameObject::Create("CanvasCamera", rig);
    camObject->transform().setLocalPosition({0, 0, -1});
    auto* cam = camObject->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 0.5f;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 3;
    cam->clearFlags = eng::CameraClear::SolidColor;
    cam->backgroundColor = eng::Color::white();
    cam->cullingMask = 1u << unsigned(kCanvasLayer);
    cam->targetTexture = target;

    auto backing = eng::Material::create("CanvasBacking");
    backing->lit = false;
    backing->fog = false;
    backing->reflectivity = 0;
    eng::GameObject* quad = eng::GameObject::Create("Backing", rig);
    quad->layer = kCanvasLayer;
    quad->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(1, 1), backing);

    // Stamps sit a hair in front of the backing, towards the camera.
    eng::GameObject* brushes = eng::GameObject::Create("Brushes", rig);
    brushes->layer = kCanvasLayer;
    brushes->transform().setLocalPosition({0, 0, -0.01f});

    eng::GameObject* cursor = eng::GameObject::Create("BrushCursor", rig);
    cursor->layer = kCanvasLayer;
    auto* b = cursor->AddComponent<eng::Billboard>();
    b->facing = eng::BillboardFacing::Fixed;
    b->size = {0.1f, 0.1f};
    cursor->SetActive(false);

    auto* painter = rig->AddComponent<TexturePainter>();
    painter->brushCursor = cursor;
    painter->brushContainer = brushes;
    painter->sceneCamera = sceneCamera;
    painter->canvasCam = cam;
    painter->cursorPaint = garagepictures::brushCursor();
    painter->canvasTexture = target;
    painter->baseMaterial = backing;
    return painter;
}

}  // namespace content::garagebuild
