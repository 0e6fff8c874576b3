#pragma once
#include "engine/scene/GameObject.h"

// Shows either a model or its flat stand-in, or neither; acts only on a change.
class BillboardOne : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> theMesh;
    eng::Ref<eng::GameObject> theBB;
    int currentState = -1;

    void SetMESH() { set(0, true, false); }
    void SetBB() { set(1, false, true); }
    void SetNO() { set(2, false, false); }

private:
    void set(int state, bool mesh, bool bb) {
        if (currentState == state) return;
        currentState = state;
        if (auto* m = theMesh.get()) m->SetActive(mesh);
        if (auto* b = theBB.get()) b->SetActive(bb);
    }
};
