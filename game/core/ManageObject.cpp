#include "game/core/ManageObject.h"

#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/core/MainCamera.h"
#include "game/core/Utils.h"

namespace {
template <class Marker>
void collect(std::vector<eng::Ref<Marker>>& out) {
    for (Marker* m : eng::FindObjectsOfType<Marker>(true)) out.emplace_back(m);
}

void show(eng::GameObject* g, bool on) {
    if (g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void ManageObject::Awake() {
    collect(objects_);
    collect(minis_);
    collect(missions_);
    collect(tracks_);
}

void ManageObject::Update() {
    if (!Config::refreshObjectQuality) return;
    if (!camera_) camera_ = findMainCamera();
    eng::GameObject* cam = camera_.get();
    if (!cam) return;
    const eng::Vec3 ref = cam->transform().position();
    const float far = Config::ObjectDistance;
    auto dist = [&ref](eng::Component* c) { return Utils::DistanceFast(ref, c->transform().position()); };
    for (auto& r : objects_)
        if (auto* m = r.get()) show(m->gameObject(), dist(m) <= far);  // destroyed ones are skipped
    for (auto& r : minis_)
        if (auto* m = r.get()) show(m->gameObject(), dist(m) <= far / 3.f);
    for (auto& r : tracks_)
        if (auto* m = r.get()) show(m->gameObject(), dist(m) <= m->DistanceMax);
    if (Config::MissionStep == Config::mstepNone)
        for (auto& r : missions_)
            if (auto* m = r.get()) show(m->gameObject(), dist(m) <= far);
}

void ManageObjectDetail::Awake() {
    if (!player) player = eng::GameObject::Find("Player");
}

void ManageObjectDetail::Update() {
    if (!Config::refreshObjectQuality) return;
    if (!player) player = eng::GameObject::Find("Player");
    eng::GameObject* p = player.get();
    if (!p) return;
    const float d = Utils::DistanceFast(p->transform().position(), transform().position());
    const float limit = Config::ObjectDistance * DistanceMult;
    if (!isActive && d < limit) {
        isActive = true;
        for (auto& g : allActive)
            if (auto* o = g.get()) o->SetActive(true);
    } else if (isActive && d >= limit) {
        isActive = false;
        for (auto& g : allActive)
            if (auto* o = g.get()) o->SetActive(false);
    }
}

void CameraCulling::Start() {
    if (auto* cam = eng::Camera::main()) {
        cam->layerCullDistances.fill(0.f);
        cam->layerCullDistances[13] = 100.f;
        cam->layerCullDistances[14] = 200.f;
        cam->layerCullDistances[15] = 400.f;
    }
}

void DetailShow::Awake() {
    for (auto& g : objects)
        if (auto* o = g.get()) eng::Destroy(o);
}
