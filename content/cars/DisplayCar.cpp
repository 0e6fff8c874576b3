// The garage's model of a car ("carModel/Car<n>"): body, dressing and wheel
// mounts from the car's design, with no physics or driving behaviours. Its
// body carries a triangle-mesh collider with the paint's texture
// coordinates, so the painter can find where a finger lands on the paint.
#include <string>

#include "content/cars/CarAssets.h"
#include "content/cars/CarDesigns.h"
#include "content/cars/CarParts.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/garage/CarInfo.h"

namespace content {

namespace {

using eng::GameObject;
using eng::Vec3;

void addPaintCollider(eng::MeshRenderer& body) {
    const eng::Mesh& m = *body.mesh;
    auto* c = body.gameObject()->AddComponent<eng::MeshCollider>();
    c->setMesh(m.positions, m.indices, m.uvs);
}

}  // namespace

GameObject* buildDisplayCar(const CarDesign& d) {
    GameObject* car = GameObject::Create("Car" + std::to_string(d.number));
    car->layer = carparts::kCarLayer;
    const carparts::Body body = carparts::buildBody(car, d);
    addPaintCollider(*body.renderer);
    carparts::buildInterior(car, d);
    carparts::buildLightBarHousing(car, d);

    auto* info = car->AddComponent<CarInfo>();
    info->ID = d.id;
    info->Name = d.name;
    info->Acc100 = d.acc100;
    info->Speed100 = d.speed100;
    info->Hand100 = d.hand100;
    // The factory paint stays reachable after the painter has replaced the body's texture.
    info->MainTexture = body.paint->clone();
    info->BodyRenderer = body.renderer;
    info->matIndex = 0;
    info->StarToUnlock = d.price;
    info->TimeToUnlock = d.timeLockDays > 0;
    info->TimeToUnlockDay = d.timeLockDays > 0 ? d.timeLockDays : 1;

    // Mounts at the wheels' centres at rest, in the order front left, front right, rear left, rear right.
    const Vec3 mounts[] = {{-d.track, d.wheelRadius, d.frontZ}, {d.track, d.wheelRadius, d.frontZ},
                           {-d.track, d.wheelRadius, d.rearZ}, {d.track, d.wheelRadius, d.rearZ}};
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    auto tyre = eng::Assets::LoadPrefab("tire/Tire0");
    for (int i = 0; i < 4; ++i) {
        GameObject* mount = carparts::child(names[i], car, mounts[i]);
        mount->transform().setLocalScale(carparts::wheelScale(d));
        info->wheels[std::size_t(i)] = mount;
        if (!tyre) continue;
        if (GameObject* fitted = eng::Instantiate(*tyre)) {
            fitted->layer = carparts::kCarLayer;
            fitted->transform().SetParent(&mount->transform(), false);
            if (mounts[i].x > 0) fitted->transform().setLocalScale({-1, 1, 1});
        }
    }
    return car;
}

}  // namespace content
