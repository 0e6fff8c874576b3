/*
 * Builds a small 3D set from simple meshes and shows it inside the 2D menu. buildMenuShowroom()
 * creates a render texture first, then gives it both to a UI image as its sprite and to the set's
 * camera as its target, so what the camera draws appears in the image. The set hangs under the
 * image's object and is placed far away from the rest of the world. The helper functions add the
 * turntable with the car, and the podium; light and ambient colours are set last.
 */
#include "content/menu/MenuShowroom.h"

#include <algorithm>

#include "content/cars/CarMeshes.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/PoliceOfficer.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "game/core/Rotators.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec3;

// Far below the city's ground, so nothing else is ever in the picture.
constexpr Vec3 kSetOrigin{0, -400, 0};
// Shared by the platform and its glowing ring, so the ring stays on the edge when the size
// changes.
constexpr float kTurntableRadius = 3.f;

// Fog is off per material, so these parts stay clear even if fog is switched on in the render
// settings later.
std::shared_ptr<eng::Material> material(const char* name, const Color& c, float specular = 0.2f) {
    auto m = eng::Material::create(name);
    m->color = c;
    m->specular = specular;
    m->fog = false;
    return m;
}

// Unlit and emitting its own colour, so a lamp looks equally bright whichever way the turntable
// has carried it.
std::shared_ptr<eng::Material> glow(const char* name, const Color& c) {
    auto m = material(name, c);
    m->lit = false;
    m->emission = c;
    return m;
}

// Position and angles are relative to the parent. Meshes and materials are shared pointers, so
// callers may pass the same one to several parts; changing it later changes all of them.
GameObject* part(const char* name, GameObject* parent, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> mat,
                 const Vec3& at, const Vec3& euler = eng::vec::zero) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().setLocalPosition(at);
    g->transform().setLocalEulerAngles(euler);
    g->AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(mat));
    return g;
}

// The police car as a model only: no physics, no sounds.
void buildDisplayCar(GameObject* parent) {
    GameObject* car = GameObject::Create("DisplayCar", parent);
    // Lifts the car onto the platform, which is 0.16 high and centred at 0.08, so its top is at
    // 0.16.
    car->transform().setLocalPosition({0, 0.16f, 0});
    auto paint = material("CarPaint", Color::white(), 0.6f);
    paint->mainTexture = carmesh::livery();
    auto glass = material("CarGlass", {0.05f, 0.07f, 0.11f, 1}, 0.9f);
    auto* body = GameObject::Create("Body", car)->AddComponent<eng::MeshRenderer>();
    body->mesh = carmesh::body();
    // The order of the list decides which part of the mesh gets paint and which gets glass, so it
    // has to match the mesh.
    body->setSharedMaterials({paint, glass});
    auto trim = material("Trim", {0.12f, 0.12f, 0.13f, 1});
    part("BumperFront", car, eng::MeshBuilder::box({1.86f, 0.22f, 0.18f}), trim, {0, 0.4f, 2.3f});
    part("BumperRear", car, eng::MeshBuilder::box({1.86f, 0.22f, 0.18f}), trim, {0, 0.4f, -2.3f});
    part("Grille", car, eng::MeshBuilder::box({0.9f, 0.16f, 0.04f}), trim, {0, 0.62f, 2.34f});
    auto head = glow("Headlight", {1, 0.97f, 0.85f, 1});
    auto tail = glow("Taillight", {0.85f, 0.05f, 0.05f, 1});
    // The sign mirrors each pair across the car's centre line: the headlights land at x = -0.64
    // and 0.64.
    for (float s : {-1.f, 1.f}) {
        part("Headlight", car, eng::MeshBuilder::box({0.34f, 0.12f, 0.04f}), head, {s * 0.64f, 0.66f, 2.33f});
        part("Taillight", car, eng::MeshBuilder::box({0.36f, 0.12f, 0.04f}), tail, {s * 0.66f, 0.82f, -2.33f});
        part("Mirror", car, eng::MeshBuilder::box({0.18f, 0.1f, 0.08f}), trim, {s * 1.0f, 1.02f, 1.15f});
    }
    GameObject* bar = part("LightBar", car, eng::MeshBuilder::box({1.2f, 0.1f, 0.26f}), trim, {0, 1.55f, -0.35f});
    // The lenses are children of the bar, so their offsets count from it: 1.55 + 0.09 puts them
    // 1.64 above the car's origin.
    part("LensRed", bar, eng::MeshBuilder::box({0.5f, 0.09f, 0.22f}), glow("LensRed", {1, 0.1f, 0.1f, 1}), {-0.32f, 0.09f, 0});
    part("LensBlue", bar, eng::MeshBuilder::box({0.5f, 0.09f, 0.22f}), glow("LensBlue", {0.15f, 0.35f, 1, 1}), {0.32f, 0.09f, 0});
    auto rubber = material("Tyre", {0.07f, 0.07f, 0.08f, 1}, 0.05f);
    auto rim = material("Rim", {0.78f, 0.8f, 0.84f, 1}, 0.8f);
    auto wheel = carmesh::wheel(0.34f, 0.24f);
    for (float x : {-0.79f, 0.79f})
        for (float z : {1.42f, -1.38f}) {
            // One mesh serves all four wheels. Those at negative x are turned by 180 degrees so
            // that the same face points outwards on both sides. The centre sits at 0.34, the
            // wheel's radius, so the tyres touch the ground.
            GameObject* w = part("Wheel", car, wheel, rubber, {x, 0.34f, z}, {0, x < 0 ? 180.f : 0.f, 0});
            // part() assigned rubber alone; this replaces it with the pair that the tyre and rim
            // need.
            w->GetComponent<eng::MeshRenderer>()->setSharedMaterials({rubber, rim});
        }
}

void buildTurntable(GameObject* set) {
    GameObject* table = GameObject::Create("Turntable", set);
    // Turns the table about its vertical axis and carries its children along, the car included.
    // The podium hangs under the set instead and stands still. buildMenuScene() finds this
    // component among the set's children so that the menu can rest it.
    table->AddComponent<rotate>()->axis = {0, 14, 0};
    part("Platform", table, eng::MeshBuilder::cylinder(kTurntableRadius, 0.16f, 48), material("Platform", {0.1f, 0.12f, 0.18f, 1}, 0.5f),
         {0, 0.08f, 0});
    part("Rim", table, eng::MeshBuilder::torus(kTurntableRadius, 0.035f, 64, 8), glow("RimLight", {0.25f, 0.55f, 1, 1}),
         {0, 0.16f, 0});
    buildDisplayCar(table);
}

// The officer's own small platform beside the turntable, lit the same way.
void buildPodium(GameObject* set, const Vec3& at) {
    GameObject* podium = GameObject::Create("Podium", set);
    podium->transform().setLocalPosition(at);
    part("Platform", podium, eng::MeshBuilder::cylinder(0.62f, 0.16f, 32), material("Platform", {0.1f, 0.12f, 0.18f, 1}, 0.5f),
         {0, 0.08f, 0});
    part("Rim", podium, eng::MeshBuilder::torus(0.62f, 0.03f, 40, 8), glow("RimLight", {0.25f, 0.55f, 1, 1}), {0, 0.16f, 0});
}

}  // namespace

// The pieces depend on this order: the texture before the sprite and camera that use it, and the
// image's object before the set that hangs under it.
GameObject* buildMenuShowroom(GameObject* canvasRoot) {
    using namespace menuui;
    // The picture covers the right part of the screen; drawn at 1.5 times the
    // screen's resolution and filtered down, its edges come out smooth (twice
    // was hardly smoother and held 1.8 times the memory, all of it in RAM on
    // a software rasteriser).
    constexpr float kSupersample = 1.5f;
    // The factor 0.64 is the share of the width left by the anchor at 0.36 below; change both
    // together. A 1920 by 1080 screen gives 1843 by 1620 pixels. The clamp keeps tiny or huge
    // screens within 64 to 4096. The size is read once, so a later resize does not alter the
    // texture.
    const int width = std::clamp(int(float(eng::Screen::width()) * 0.64f * kSupersample), 64, 4096);
    const int height = std::clamp(int(float(eng::Screen::height()) * kSupersample), 64, 4096);
    // The set spans a few metres in front of the camera: 16-bit depth resolves it to millimetres.
    auto picture = eng::RenderTexture::create(width, height, eng::DepthBits::Bits16);

    eng::ui::RectTransform* frame = filler(canvasRoot, "Model3D");
    frame->setAnchors({0.36f, 0}, {1, 1});
    auto* image = frame->gameObject()->AddComponent<eng::ui::Image>();
    image->sprite = eng::ui::Sprite::whole(picture->texture());
    // Once clamping or a resize makes the frame's shape differ from the texture's, the car is
    // fitted in and not stretched.
    image->preserveAspect = true;
    // Lets taps pass through to whatever lies beneath the picture.
    image->raycastTarget = false;

    GameObject* set = GameObject::Create("Showroom", frame->gameObject());
    set->transform().setLocalPosition(kSetOrigin);
    buildTurntable(set);
    // This point is about 3.80 from the turntable's centre. Less the radii 3 and 0.62, that leaves
    // a gap of 0.18, so a larger platform soon needs a new position.
    const Vec3 officerAt{-3.4f, 0, 1.7f};
    buildPodium(set, officerAt);
    GameObject* officer = buildPoliceOfficer(set);
    officer->transform().setLocalPosition(officerAt + Vec3(0, 0.16f, 0));
    officer->transform().setLocalEulerAngles({0, 22, 0});

    GameObject* camObject = GameObject::Create("ShowroomCamera", set);
    camObject->transform().setLocalPosition({-0.9f, 3.9f, 13.8f});
    // LookAt takes a world position, hence the conversion from the set's own coordinates. The
    // target shares the camera's x, so the view tilts down by about 9 degrees without turning
    // sideways.
    camObject->transform().LookAt(set->transform().TransformPoint({-0.9f, 1.7f, 0}));
    auto* cam = camObject->AddComponent<eng::Camera>();
    cam->fieldOfView = 30;
    // Moving this plane closer would cost depth precision across the whole set, and 16 bits leave
    // little to spare.
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 60;
    cam->clearFlags = eng::CameraClear::SolidColor;
    cam->backgroundColor = Color::clear();  // the backdrop shows around the set
    cam->targetTexture = picture;

    GameObject* sun = GameObject::Create("ShowroomLight", set);
    sun->transform().setEulerAngles({42, 155, 0});
    auto* light = sun->AddComponent<eng::Light>();
    light->color = {1, 0.95f, 0.88f, 1};
    light->intensity = 1.1f;
    // These settings are not tied to the showroom's camera: whatever else is drawn under the
    // current settings gets the same ambient light and no fog.
    auto& rs = eng::RenderSettings::current();
    rs.fog = false;
    rs.ambientLight = {0.36f, 0.42f, 0.6f, 1};
    rs.ambientGround = {0.12f, 0.1f, 0.16f, 1};
    return frame->gameObject();
}

}  // namespace content
