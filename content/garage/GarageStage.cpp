// The garage's room and its camera: a dark showroom with a lit turntable in
// the middle, light strips along the walls, and the camera that carries the
// garage controller.
#include <cmath>
#include <vector>

#include "content/garage/GarageBuild.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Assets.h"
#include "game/garage/CamGarage.h"
#include "game/garage/MenuRotators.h"

namespace content::garagebuild {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec3;

// Platform, rim and floor marks are all sized or placed from this, so the turntable can be resized
// here alone.
constexpr float kTurntableRadius = 3.4f;
constexpr float kRoomRadius = 15.f;

// Fog is switched off on the material as well as in the scene settings, so the room keeps its
// colours if scene fog is turned on.
std::shared_ptr<eng::Material> surface(const char* name, const Color& c, float specular, bool lit = true) {
    auto m = eng::Material::create(name);
    m->color = c;
    m->specular = specular;
    m->lit = lit;
    m->fog = false;
    return m;
}

// Unlit with emission in the same colour, so the strips, rim and marks look equally bright
// wherever they stand.
std::shared_ptr<eng::Material> glow(const char* name, const Color& c) {
    auto m = surface(name, c, 0, false);
    m->emission = c;
    return m;
}

// Position and angles are local, so a prop follows its parent; the turning floor marks depend on
// this.
GameObject* prop(const char* name, GameObject* parent, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> mat, const Vec3& at,
                 const Vec3& euler = eng::vec::zero) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().setLocalPosition(at);
    g->transform().setLocalEulerAngles(euler);
    g->AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(mat));
    return g;
}

// A soft rush of air for the camera's glide between views.
std::shared_ptr<eng::AudioClip> whoosh() {
    // Six tenths of a second of samples, in whole numbers.
    const int n = eng::kSynthRate * 6 / 10;
    std::vector<float> s(static_cast<std::size_t>(n));
    // A fixed seed makes the noise, and so the clip, the same on each run.
    std::uint32_t seed = 0x51u;
    float low = 0, band = 0;
    for (int i = 0; i < n; ++i) {
        // A linear congruential step; it relies on unsigned arithmetic wrapping at 32 bits.
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 9 bits leaves 23, which a float holds exactly. Dividing by 2^23 gives 0
        // up to just under 1, and the rest maps that to -1 up to just under 1.
        const float noise = float(seed >> 9) / float(1u << 23) * 2.f - 1.f;
        const float t = float(i) / float(n);
        // A band of noise sweeping up, swelling in and fading out.
        const float cutoff = 0.02f + 0.18f * t;
        // Two one-pole low-pass filters in a row. Their difference, taken below, keeps the band
        // between them, and the rising cutoff moves that band upwards. The order matters, as the
        // second filter reads the value the first has just updated.
        low += cutoff * (noise - low);
        band += cutoff * (low - band);
        // A squared sine is zero at the start, one halfway and near zero at the end, so the clip
        // begins and ends without a click.
        const float envelope = std::sin(3.14159265f * t) * std::sin(3.14159265f * t);
        s[std::size_t(i)] = (low - band) * envelope * 2.2f;
    }
    return eng::AudioClip::fromFloat("garage-whoosh", 1, eng::kSynthRate, s);
}

// Each sound gets its own child object and source, so its clip, loop and volume stay apart from
// the others. It waits to be played, and a spatial blend of 0 keeps it at the same level wherever
// the camera is.
eng::AudioSource* soundOn(GameObject* parent, const char* name, std::shared_ptr<eng::AudioClip> clip, bool loop, float volume) {
    GameObject* g = GameObject::Create(name, parent);
    auto* s = g->AddComponent<eng::AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    s->volume = volume;
    s->playOnAwake = false;
    s->spatialBlend = 0;
    return s;
}

eng::ParticleSystem* smokeEmitter(const char* name, const Vec3& at) {
    GameObject* g = GameObject::Create(name);
    g->transform().setPosition(at);
    g->transform().setEulerAngles({-25, 180, 0});  // backwards and a little up
    auto* p = g->AddComponent<eng::ParticleSystem>();
    // Starts switched off; no smoke appears until something sets this.
    p->emitting = false;
    p->emissionRate = 36;
    p->startSpeed = 2.6f;
    p->startLifetime = 1.5f;
    p->startSize = 0.3f;
    p->endSizeFactor = 3.5f;
    p->coneAngle = 30;
    // Negative gravity lets the smoke drift upwards.
    p->gravityModifier = -0.04f;
    p->renderMode = eng::RenderMode::Transparent;
    // Well above what the rate needs: 36 a second living 1.5 seconds is about 54 at once.
    p->maxParticles = 200;
    return p;
}

GameObject* anchor(const char* name, const Vec3& at) {
    GameObject* g = GameObject::Create(name);
    g->transform().setPosition(at);
    return g;
}

}  // namespace

void buildStage() {
    eng::RenderSettings& rs = eng::RenderSettings::current();
    rs.ambientLight = {0.5f, 0.54f, 0.64f, 1};
    rs.ambientGround = {0.16f, 0.15f, 0.18f, 1};
    rs.fog = false;

    GameObject* sun = GameObject::Create("Spotlight");
    sun->transform().setEulerAngles({48, 205, 0});  // from over the camera's shoulder
    auto* light = sun->AddComponent<eng::Light>();
    light->intensity = 1.05f;
    light->color = {1, 0.97f, 0.92f, 1};

    GameObject* room = GameObject::Create("Showroom");
    // With the cylinder centred on its origin, the floor's top lies at -0.08 + 0.05 = -0.03, just
    // under the platform's top at -0.04 + 0.04 = 0. The cars' ground is therefore height zero, and
    // the two surfaces do not flicker through each other.
    prop("Floor", room, eng::MeshBuilder::cylinder(kRoomRadius, 0.1f, 64), surface("Floor", {0.09f, 0.1f, 0.13f, 1}, 0.3f), {0, -0.08f, 0});
    auto walls = surface("Walls", {0.1f, 0.12f, 0.18f, 1}, 0, false);
    // The camera stands inside this cylinder and sees its inner side, which would be culled if
    // only the outside were drawn.
    walls->doubleSided = true;
    prop("Walls", room, eng::MeshBuilder::cylinder(kRoomRadius, 9, 48, false), walls, {0, 4.4f, 0});
    // Light strips around the room and columns between them.
    auto strip = glow("Strip", {0.3f, 0.6f, 1, 1});
    auto column = surface("Column", {0.22f, 0.25f, 0.33f, 1}, 0.2f);
    // Twelve columns stand 30 degrees apart, with strips turned a further 15 to sit halfway
    // between. Each box is yawed by the angle it is placed at, so it faces the middle. At radius
    // 14.7 the columns' angles are about 7.6 apart, so a strip of 6.5 fits between them; changing
    // the count or the room's radius means changing that length too.
    for (int i = 0; i < 12; ++i) {
        const float a = 360.f * float(i) / 12.f;
        const eng::Quat turn = eng::angleAxis(a, eng::vec::up);
        const Vec3 wall = turn * Vec3(0, 0, kRoomRadius - 0.4f);
        prop("Column", room, eng::MeshBuilder::box({0.5f, 9, 0.4f}), column, wall + Vec3(0, 4.4f, 0), {0, a, 0});
        const Vec3 between = eng::angleAxis(a + 15.f, eng::vec::up) * Vec3(0, 0, kRoomRadius - 0.3f);
        prop("Strip", room, eng::MeshBuilder::box({6.5f, 0.12f, 0.08f}), strip, between + Vec3(0, 2.6f, 0), {0, a + 15.f, 0});
        prop("StripLow", room, eng::MeshBuilder::box({6.5f, 0.05f, 0.08f}), glow("StripLow", {0.15f, 0.3f, 0.6f, 1}),
             between + Vec3(0, 0.35f, 0), {0, a + 15.f, 0});
    }

    // The turntable: a glossy dark disc with a glowing rim; the cars stand on it.
    GameObject* table = GameObject::Create("Turntable", room);
    prop("Platform", table, eng::MeshBuilder::cylinder(kTurntableRadius, 0.08f, 64), surface("Platform", {0.12f, 0.14f, 0.2f, 1}, 0.7f),
         {0, -0.04f, 0});
    prop("Rim", table, eng::MeshBuilder::torus(kTurntableRadius, 0.04f, 72, 8), glow("Rim", {0.25f, 0.6f, 1, 1}), {0, 0.0f, 0});
    GameObject* marks = GameObject::Create("Marks", table);
    marks->AddComponent<RotateYMenu>()->rotationSpeedInit = 8;  // a slow turn of the floor marks catches the eye
    auto mark = glow("Mark", {0.18f, 0.35f, 0.7f, 1});
    for (int i = 0; i < 24; ++i) {
        const float a = 360.f * float(i) / 24.f;
        // Raised by 0.005 so the marks show on the platform instead of fighting with its surface.
        prop("Mark", marks, eng::MeshBuilder::box({0.05f, 0.01f, 0.35f}), mark, eng::angleAxis(a, eng::vec::up) * Vec3(0, 0.005f, kTurntableRadius - 0.35f),
             {0, a, 0});
    }

    // A ceiling fan turning slowly over the stage.
    GameObject* fan = GameObject::Create("CeilingFan", room);
    fan->transform().setLocalPosition({0, 7.5f, 0});
    prop("Hub", fan, eng::MeshBuilder::cylinder(0.25f, 0.3f, 16), column, eng::vec::zero);
    GameObject* blades = GameObject::Create("Blades", fan);
    // Each blade is 2.6 long and centred 1.4 out, so it reaches from 0.1 to 2.7 and its inner end
    // is hidden in the hub of radius 0.25.
    for (int i = 0; i < 4; ++i)
        prop("Blade", blades, eng::MeshBuilder::box({0.35f, 0.04f, 2.6f}), column, eng::angleAxis(90.f * float(i), eng::vec::up) * Vec3(0, -0.1f, 1.4f),
             {0, 90.f * float(i), 0});
    // The component sits on the fan but is pointed at Blades, which holds the four blades and not
    // the hub.
    auto* rotor = fan->AddComponent<RotateHeliMenu>();
    rotor->transform1 = blades;
    rotor->RotarSpeed1 = 40;
}

// Returns the controller with its sounds, view anchors and smoke emitters filled in. CanvasTIRE
// and CanvasSMOKE are set later, by the panel builders that are given this pointer.
CamGarage* buildGarageCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({2.4f, 2.f, 5.2f});
    cam->transform().LookAt({0, 0.5f, 0});
    auto* c = cam->AddComponent<eng::Camera>();
    c->fieldOfView = 50;
    c->nearClipPlane = 0.1f;
    // Far enough for the whole room, which is 30 across.
    c->farClipPlane = 80;
    c->clearFlags = eng::CameraClear::SolidColor;
    c->backgroundColor = {0.03f, 0.04f, 0.07f, 1};
    // Clears the one bit for kCanvasLayer, so this camera does not draw objects on that layer; the
    // other layers stay as they were.
    c->cullingMask &= ~(1u << unsigned(kCanvasLayer));
    cam->AddComponent<eng::AudioListener>();
    auto* music = cam->AddComponent<eng::AudioSource>();
    music->clip = eng::synthMenuMusicLoop();
    music->loop = true;
    music->playOnAwake = false;
    music->volume = 0.5f;

    auto* g = cam->AddComponent<CamGarage>();
    g->audioViewMove = soundOn(cam, "GlideSound", whoosh(), false, 0.6f);
    // Loops at volume 0, so once played it stays silent until its volume is raised.
    g->audioSkidmark = soundOn(cam, "SkidSound", eng::Assets::Load<eng::AudioClip>("sound/skid-loop"), true, 0);
    g->audioIAP = soundOn(cam, "UnlockSound", eng::synthCoins(), false, 0.9f);
    // The anchors have no parent, so they are fixed points in the room and do not move along with
    // the camera.
    g->CustumView_Tire = anchor("CustumView_Tire", {2.9f, 0.62f, 1.3f});
    g->CustumView_TireLook = anchor("CustumView_TireLook", {0.8f, 0.34f, 2.35f});
    g->CustumView_Smoke = anchor("CustumView_Smoke", {5.0f, 1.3f, -1.4f});
    g->CustumView_SmokeLook = anchor("CustumView_SmokeLook", {0.f, 0.5f, -0.4f});
    // One emitter on each side, mirrored in x, behind the middle of the stage and blowing away
    // from it.
    g->SmokeParticles = {smokeEmitter("SmokeLeft", {-0.8f, 0.1f, -1.6f}), smokeEmitter("SmokeRight", {0.8f, 0.1f, -1.6f})};
    return g;
}

}  // namespace content::garagebuild
