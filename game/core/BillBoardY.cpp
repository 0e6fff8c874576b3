#include "game/core/BillBoardY.h"

#include "game/core/MainCamera.h"

void BillBoardY::Update() {
    if (!camera_) camera_ = findMainCamera();
    eng::GameObject* cam = camera_.get();
    if (!cam) return;
    eng::Transform& c = cam->transform();
    p2p.calculParam(c.position(), transform().position(), c.eulerAngles().y);
    eng::Vec3 e = transform().eulerAngles();
    transform().setEulerAngles({e.x, -p2p.angleXZ - OffsetY, e.z});
}
