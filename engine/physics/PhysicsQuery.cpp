// Ray, sphere and overlap queries.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldState.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include "engine/scene/GameObject.h"

namespace eng {

using detail::ColliderState;
using detail::HitInfo;
using detail::isFinite;
using detail::ObjectTag;
using detail::QueryFilter;
using detail::toBt;
using detail::toVec;
using detail::WorldState;

namespace {
constexpr float kMaxQueryLength = 1e5f;  // "infinite" rays stop here

WorldState* worldFor(const char* what) {
    WorldState* w = WorldState::current();
    if (!w) logLine(std::string("Physics.") + what + ": no physics world");
    return w;
}

bool rayArgs(const char* what, const Vec3& origin, const Vec3& dir, float maxDistance, Vec3& unit, float& length) {
    if (!isFinite(origin) || !isFinite(dir) || std::isnan(maxDistance)) {
        logLine(std::string("Physics.") + what + ": origin, direction or distance is not finite");
        return false;
    }
    float len = glm::length(dir);
    if (len < 1e-8f) {
        logLine(std::string("Physics.") + what + ": direction is zero");
        return false;
    }
    if (maxDistance < 0) {
        logLine(std::string("Physics.") + what + ": negative distance " + std::to_string(maxDistance));
        return false;
    }
    unit = dir / len;
    length = std::min(maxDistance, kMaxQueryLength);
    return true;
}

QueryFilter filterFor(const WorldState& w, int layerMask, QueryTriggerInteraction q) {
    QueryFilter f;
    f.layerMask = layerMask;
    f.hitTriggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
    return f;
}

// Object-level test; colliders merged into a body are checked one by one on a hit.
bool objectMayPass(const WorldState& w, const btCollisionObject* o, const QueryFilter& f) {
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!tag) return false;
    if (tag->body) return tag->body != f.ignoreBody && tag->body->hasColliders;
    return w.passes(*tag->collider, f);
}

// Which collider a query result names: a compound reports its child, a mesh its triangle.
ColliderState* resolve(const WorldState& w, const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info,
                       int& triangle) {
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    triangle = -1;
    if (!tag) return nullptr;
    if (tag->body) return w.colliderFor(o, info ? info->m_triangleIndex : -1);
    if (info) triangle = info->m_triangleIndex;
    return tag->collider;
}

bool isAnalytic(const ColliderState& c) {
    return c.shape && (c.owner->kind() == Collider::Kind::Box || c.owner->kind() == Collider::Kind::Sphere);
}

// Exact ray against a box or sphere; false on a miss or when the ray starts inside.
bool analyticRay(const ColliderState& c, const btTransform& shapeWorld, const btVector3& from, const btVector3& to,
                 float& fraction, btVector3& normal) {
    if (c.owner->kind() == Collider::Kind::Sphere) {
        const float r = static_cast<const btSphereShape*>(c.shape)->getRadius();
        const btVector3 d = to - from, m = from - shapeWorld.getOrigin();
        const float a = d.length2(), b = m.dot(d), cc = m.length2() - r * r;
        if (cc <= 0 || a <= 0) return false;
        const float disc = b * b - a * cc;
        if (disc < 0 || b > 0) return false;
        const float t = (-b - std::sqrt(disc)) / a;
        if (t < 0 || t > 1) return false;
        fraction = t;
        normal = (m + d * t).normalized();
        return true;
    }
    const btVector3 half = static_cast<const btBoxShape*>(c.shape)->getHalfExtentsWithMargin();
    const btVector3 o = shapeWorld.invXform(from);
    const btVector3 d = shapeWorld.invXform(to) - o;
    float enter = -1e30f, exit = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    if (axis < 0 || enter < 0 || enter > 1) return false;  // inside, behind, or beyond the end
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1.f : 1.f;
    fraction = enter;
    normal = shapeWorld.getBasis() * n;
    return true;
}

// Boxes and spheres are intersected here, exactly: Bullet's convex ray cast
// loses hits against large boxes far from the origin (a road slab 1.5 km out),
// and wheels cast rays against such slabs every step. Other shapes go to Bullet.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const WorldState& w, const QueryFilter& f, const btVector3& from, const btVector3& to, bool all)
        : world(w), filter(f), from(from), to(to), all(all) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (!objectMayPass(world, obj, filter)) return false;
        auto* tag = static_cast<const ObjectTag*>(obj->getUserPointer());
        auto* self = const_cast<RayCallback*>(this);  // Bullet's filter hook is const; results are ours
        if (tag->collider) {
            if (!isAnalytic(*tag->collider)) return true;
            self->testAnalytic(*tag->collider, obj->getWorldTransform());
            return false;
        }
        const detail::BodyState& b = *tag->body;
        bool others = false;
        for (std::size_t i = 0; i < b.parts.size(); ++i) {
            const ColliderState& part = *b.parts[i];
            if (!world.passes(part, filter)) continue;
            if (isAnalytic(part) && b.compound && int(i) < b.compound->getNumChildShapes())
                self->testAnalytic(part, obj->getWorldTransform() * b.compound->getChildTransform(int(i)));
            else
                others = true;
        }
        return others;
    }
    void testAnalytic(const ColliderState& c, const btTransform& shapeWorld) {
        float fraction;
        btVector3 n;
        if (!analyticRay(c, shapeWorld, from, to, fraction, n)) return;
        HitInfo h;
        h.collider = const_cast<ColliderState*>(&c);
        h.fraction = fraction;
        h.point = toVec(from.lerp(to, fraction));
        h.normal = toVec(n);
        record(h);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        HitInfo h;
        h.collider = resolve(world, r.m_collisionObject, r.m_localShapeInfo, h.triangle);
        if (!h.collider || isAnalytic(*h.collider) || !world.passes(*h.collider, filter)) return m_closestHitFraction;
        h.fraction = r.m_hitFraction;
        h.point = toVec(from.lerp(to, r.m_hitFraction));
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = toVec(n.safeNormalize());
        record(h);
        return m_closestHitFraction;
    }
    void record(const HitInfo& h) {
        if (all) {
            auto same = std::find_if(hits.begin(), hits.end(), [&](const HitInfo& x) { return x.collider == h.collider; });
            if (same == hits.end())
                hits.push_back(h);
            else if (h.fraction < same->fraction)
                *same = h;
            return;
        }
        if (h.fraction >= m_closestHitFraction && best.collider) return;
        m_closestHitFraction = h.fraction;
        best = h;
    }
    const WorldState& world;
    const QueryFilter& filter;
    btVector3 from, to;
    bool all;
    HitInfo best;
    std::vector<HitInfo> hits;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const WorldState& w, const QueryFilter& f) : world(w), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return objectMayPass(world, static_cast<const btCollisionObject*>(p->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start: not a hit
        HitInfo h;
        h.collider = resolve(world, r.m_hitCollisionObject, r.m_localShapeInfo, h.triangle);
        if (!h.collider || !world.passes(*h.collider, filter)) return m_closestHitFraction;
        h.fraction = r.m_hitFraction;
        h.point = toVec(r.m_hitPointLocal);
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = toVec(n.safeNormalize());
        m_closestHitFraction = r.m_hitFraction;
        best = h;
        return r.m_hitFraction;
    }
    const WorldState& world;
    const QueryFilter& filter;
    HitInfo best;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const WorldState& w, const QueryFilter& f, const btCollisionObject* probe)
        : world(w), filter(f), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return objectMayPass(world, static_cast<const btCollisionObject*>(p->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* tag = static_cast<const ObjectTag*>(other->getUserPointer());
        if (!tag) return 0;
        ColliderState* c = world.colliderFor(other, tag->body ? (probeFirst ? index1 : index0) : -1);
        if (c && world.passes(*c, filter) && std::find(found.begin(), found.end(), c->owner) == found.end())
            found.push_back(c->owner);
        return 0;
    }
    const WorldState& world;
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<Collider*> found;
};

Vec3 barycentric(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 v0 = b - a, v1 = c - a, v2 = p - a;
    float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    float den = d00 * d11 - d01 * d01;
    if (std::abs(den) < 1e-20f) return {1, 0, 0};
    float v = (d11 * d20 - d01 * d21) / den;
    float w = (d00 * d21 - d01 * d20) / den;
    return {1 - v - w, v, w};
}
}  // namespace

namespace detail {

bool WorldState::passes(const ColliderState& s, const QueryFilter& f) const {
    int layer = s.owner->layer();
    if (layer < 0 || layer >= Physics::kLayerCount) layer = 0;
    if (!((unsigned(f.layerMask) >> layer) & 1u)) return false;
    if (s.owner->isTrigger() && !f.hitTriggers) return false;
    if (f.ignoreBody && s.attached == f.ignoreBody) return false;
    return true;
}

bool WorldState::rayClosest(const Vec3& from, const Vec3& to, const QueryFilter& f, HitInfo& out) {
    RayCallback cb(*this, f, toBt(from), toBt(to), false);
    world_->rayTest(cb.from, cb.to, cb);
    if (!cb.best.collider) return false;
    out = cb.best;
    return true;
}

bool WorldState::sphereSweep(const Vec3& from, const Vec3& to, float radius, const QueryFilter& f, HitInfo& out) {
    btSphereShape sphere(radius);
    SweepCallback cb(*this, f);
    world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), toBt(from)),
                            btTransform(btQuaternion::getIdentity(), toBt(to)), cb, 0);
    if (!cb.best.collider) return false;
    out = cb.best;
    return true;
}

void WorldState::fillHit(const HitInfo& h, float length, RaycastHit& out) const {
    out = RaycastHit{};
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.fraction * length;
    out.collider = h.collider->owner;
    out.rigidbody = h.collider->attached ? h.collider->attached->owner : nullptr;
    out.transform = &h.collider->owner->transform();
    const MeshShapeData* data = h.collider->meshData.get();
    if (h.triangle < 0 || !data || std::size_t(h.triangle) * 3 + 2 >= data->mesh->indices.size()) return;
    const CollisionMesh& m = *data->mesh;
    const std::size_t t = std::size_t(h.triangle) * 3;
    const std::uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
    Vec3 local = Vec3(glm::inverse(h.collider->meshToWorld) * Vec4(h.point, 1));
    out.triangleIndex = h.triangle;
    out.barycentricCoordinate = barycentric(local, m.vertices[i0], m.vertices[i1], m.vertices[i2]);
    if (!m.uvs.empty()) {
        const Vec3& b = out.barycentricCoordinate;
        out.textureCoord = m.uvs[i0] * b.x + m.uvs[i1] * b.y + m.uvs[i2] * b.z;
    }
}

}  // namespace detail

namespace Physics {

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction q) {
    hit = RaycastHit{};
    WorldState* w = worldFor("Raycast");
    Vec3 dir;
    float len;
    if (!w || !rayArgs("Raycast", origin, direction, maxDistance, dir, len)) return false;
    w->syncPending();
    HitInfo h;
    if (!w->rayClosest(origin, origin + dir * len, filterFor(*w, layerMask, q), h)) return false;
    w->fillHit(h, len, hit);
    return true;
}

bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask, QueryTriggerInteraction q) {
    hit = RaycastHit{};
    const Vec3 d = end - start;
    const float len = glm::length(d);
    if (isFinite(start) && isFinite(end) && len < 1e-6f) return false;
    return Raycast(start, d, hit, len, layerMask, q);
}

std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    WorldState* w = worldFor("RaycastAll");
    Vec3 dir;
    float len;
    if (!w || !rayArgs("RaycastAll", origin, direction, maxDistance, dir, len)) return out;
    w->syncPending();
    QueryFilter f = filterFor(*w, layerMask, q);
    RayCallback cb(*w, f, toBt(origin), toBt(origin + dir * len), true);
    w->world().rayTest(cb.from, cb.to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const HitInfo& a, const HitInfo& b) { return a.fraction < b.fraction; });
    out.resize(cb.hits.size());
    for (std::size_t i = 0; i < cb.hits.size(); ++i) w->fillHit(cb.hits[i], len, out[i]);
    return out;
}

bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                QueryTriggerInteraction q) {
    hit = RaycastHit{};
    WorldState* w = worldFor("SphereCast");
    Vec3 dir;
    float len;
    if (!w || !rayArgs("SphereCast", origin, direction, maxDistance, dir, len)) return false;
    if (!(radius > 0) || !std::isfinite(radius)) {
        logLine("Physics.SphereCast: radius " + std::to_string(radius) + " refused");
        return false;
    }
    w->syncPending();
    HitInfo h;
    if (!w->sphereSweep(origin, origin + dir * len, radius, filterFor(*w, layerMask, q), h)) return false;
    w->fillHit(h, len, hit);
    return true;
}

std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    WorldState* w = worldFor("OverlapSphere");
    if (!w) return {};
    if (!isFinite(center) || !(radius >= 0) || !std::isfinite(radius)) {
        logLine("Physics.OverlapSphere: centre or radius refused");
        return {};
    }
    w->syncPending();
    QueryFilter f = filterFor(*w, layerMask, q);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb(*w, f, &probe);
    w->world().contactTest(&probe, cb);
    return cb.found;
}

bool CheckSphere(const Vec3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    return !OverlapSphere(center, radius, layerMask, q).empty();
}

}  // namespace Physics
}  // namespace eng
