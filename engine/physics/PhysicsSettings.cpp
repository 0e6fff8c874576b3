// The layer collision matrix, gravity and query defaults.
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldState.h"

namespace eng::Physics {

using detail::isFinite;
using detail::toBt;
using detail::WorldState;

namespace {
WorldState* worldFor(const char* what) {
    WorldState* w = WorldState::current();
    if (!w) logLine(std::string("Physics.") + what + ": no physics world");
    return w;
}

bool validLayers(const char* what, int a, int b) {
    if (a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount) return true;
    logLine(std::string("Physics.") + what + ": layers " + std::to_string(a) + ", " + std::to_string(b) + " out of 0..31");
    return false;
}
}  // namespace

void IgnoreLayerCollision(int a, int b, bool ignore) {
    WorldState* w = worldFor("IgnoreLayerCollision");
    if (!w || !validLayers("IgnoreLayerCollision", a, b)) return;
    if (ignore) {
        w->layerMasks[a] &= ~(1u << b);
        w->layerMasks[b] &= ~(1u << a);
    } else {
        w->layerMasks[a] |= 1u << b;
        w->layerMasks[b] |= 1u << a;
    }
    w->layerMatrixChanged = true;
}

bool GetIgnoreLayerCollision(int a, int b) {
    WorldState* w = worldFor("GetIgnoreLayerCollision");
    if (!w || !validLayers("GetIgnoreLayerCollision", a, b)) return false;
    return !w->layersCollide(a, b);
}

int GetLayerCollisionMask(int layer) {
    WorldState* w = worldFor("GetLayerCollisionMask");
    if (!w || !validLayers("GetLayerCollisionMask", layer, layer)) return 0;
    return int(w->layerMasks[layer]);
}

Vec3 gravity() {
    WorldState* w = worldFor("gravity");
    return w ? w->gravity : Vec3(0, -9.81f, 0);
}

void setGravity(const Vec3& g) {
    WorldState* w = worldFor("setGravity");
    if (!w) return;
    if (!isFinite(g)) {
        logLine("Physics.setGravity: gravity that is not finite refused");
        return;
    }
    w->gravity = g;
    w->world().setGravity(toBt(g));
    for (auto* b : w->bodies())
        if (b->body) {
            w->applyBodySettings(*b);
            if (!b->owner->isKinematic()) b->body->activate(true);
        }
}

bool queriesHitTriggers() {
    WorldState* w = WorldState::current();
    return w ? w->queriesHitTriggers : true;
}

void setQueriesHitTriggers(bool hit) {
    if (WorldState* w = worldFor("setQueriesHitTriggers")) w->queriesHitTriggers = hit;
}

void SyncTransforms() {
    if (WorldState* w = worldFor("SyncTransforms")) w->syncPoses(0);
}

}  // namespace eng::Physics
