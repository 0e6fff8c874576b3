// What the shown car wears: tyres, paint, reflection and the smoke of the smoke view.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/CubeMap.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Utils.h"
#include "game/garage/CamGarage.h"
#include "game/garage/CarInfo.h"
#include "game/garage/PaintedTextureFile.h"

// Fits the numbered tyre prefab to all four wheel mounts of the shown car. The prefab is loaded
// before any mount is touched, so a missing asset costs the car nothing.
void CamGarage::ChangeTire(int tire) {
    CarInfo* info = shownCarInfo();
    if (!info) return;
    const std::string path = "tire/Tire" + std::to_string(tire);
    auto prefab = eng::Assets::exists(path) ? eng::Assets::LoadPrefab(path) : nullptr;
    if (!prefab) {
        // Better the wheels it has than none at all.
        if (!tyreAssetMissingLogged_) eng::logLine("Garage: no tyre asset " + path + "; the wheels stay as they are");
        // One flag serves all tyre numbers: while it is set, a different missing tyre is not
        // logged either.
        tyreAssetMissingLogged_ = true;
        return;
    }
    for (const eng::Ref<eng::GameObject>& mountRef : info->wheels) {
        eng::GameObject* mount = mountRef.get();
        if (!mount) continue;
        // The loop walks a copy of the child list, so destroying a child cannot upset the
        // iteration.
        for (eng::Transform* child : std::vector<eng::Transform*>(mount->transform().children())) eng::Destroy(child->gameObject());
        eng::GameObject* fitted = eng::Instantiate(*prefab);
        if (!fitted) continue;
        fitted->layer = mount->layer;
        fitted->transform().SetParent(&mount->transform(), false);
        fitted->transform().setLocalPosition(eng::vec::zero);
        fitted->transform().setLocalRotation(eng::quatIdentity());
        // Mounts at positive x get a mirrored tyre: an x scale of 1 becomes -1, so one prefab fits
        // both sides of the car.
        if (mount->transform().localPosition().x > 0) {
            eng::Vec3 s = fitted->transform().localScale();
            s.x = -s.x;
            fitted->transform().setLocalScale(s);
        }
    }
}

void CamGarage::SetMainTexture() {
    CarInfo* info = shownCarInfo();
    if (!info) return;
    eng::Material* body = info->bodyMaterial();
    if (!body) return;
    std::shared_ptr<eng::Texture> painted = paintfile::load(paintfile::pathFor(info->ID));
    // A painted file wins over the factory texture; with neither, the body keeps the texture it
    // has.
    if (painted) body->mainTexture = std::move(painted);
    else if (info->MainTexture) body->mainTexture = info->MainTexture->mainTexture;
    // The reflection is stored per car. The shown car's value also becomes the general setting, in
    // memory and in the profile.
    Config::RENDERER = profile::Get(profile::carRenderer(info->ID));
    profile::Set(profile::renderer, Config::RENDERER);
    profile::Flush();
    const std::string cube = "renderer/cuberenderer" + std::to_string(Config::RENDERER);
    if (eng::Assets::exists(cube)) body->reflection = eng::Assets::Load<eng::CubeMap>(cube);
}

void CamGarage::ChangeSmokeColor(const eng::Color& color) {
    const ParticleStartColor start = Utils::RandomFrom2Color(color, Utils::DarkFromColor(color, 0.35f));
    for (const auto& emitter : SmokeParticles)
        if (eng::ParticleSystem* p = emitter.get()) start.applyTo(*p);
}

// Only sets the acceleration and the emitters; updateTireSpin does the turning. The starting speed
// of 0.1 matters because that method returns at once while the speed is 0. Switching off leaves
// the speed alone, so the wheels run down gradually.
void CamGarage::ActiveSmokeColor(bool yes) {
    if (yes) {
        accRotateTire = 2;
        speedRotateTire = 0.1f;
        if (eng::AudioSource* s = audioSkidmark.get()) s->Play();
    } else {
        accRotateTire = -2;
    }
    for (const auto& emitter : SmokeParticles)
        if (eng::ParticleSystem* p = emitter.get()) p->emitting = yes;
}

void CamGarage::updateTireSpin(float dt) {
    if (speedRotateTire <= 0) return;
    // With dt 0.02 and acceleration 2 the speed gains 0.4 a call, up to 30; with -2 it loses as
    // much.
    speedRotateTire = std::min(30.f, speedRotateTire + accRotateTire * dt * 10);
    eng::AudioSource* skid = audioSkidmark.get();
    if (speedRotateTire < 0) {
        // Set to exactly 0, so the next call returns at the top until the smoke is switched on
        // again.
        speedRotateTire = 0;
        if (skid) skid->Stop();
    }
    // Silent up to speed 12, since 12 / 30 is 0.4; speed 21 gives 0.3 and full speed 0.6.
    if (skid) skid->volume = eng::clamp01(speedRotateTire / 30 - 0.4f);
    CarInfo* info = shownCarInfo();
    if (!info) return;
    for (int i : {2, 3})
        if (eng::GameObject* wheel = info->wheels[std::size_t(i)].get())
            wheel->transform().Rotate(eng::vec::right, speedRotateTire, eng::Space::Self);
}
