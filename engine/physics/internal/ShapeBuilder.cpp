// Bullet shapes for colliders, and where each collider lives in the world:
// merged into its body's compound, or standing alone (static scenery,
// triggers, triangle meshes that follow a body).
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/WorldState.h"
#include "engine/scene/GameObject.h"

namespace eng::detail {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kMinExtent = 1e-3f;
constexpr float kHullMargin = 0.01f;

template <class T>
void eraseValue(std::vector<T*>& v, const T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
}  // namespace

bool WorldState::isConcaveMesh(const Collider& c) const {
    if (c.kind() == Collider::Kind::Heightfield) return true;
    return c.kind() == Collider::Kind::Mesh && !static_cast<const MeshCollider&>(c).convex();
}

std::shared_ptr<MeshShapeData> WorldState::meshShape(const std::shared_ptr<const CollisionMesh>& mesh) {
    if (auto it = meshCache_.find(mesh.get()); it != meshCache_.end())
        if (auto live = it->second.lock(); live && live->mesh == mesh) return live;
    auto data = std::make_shared<MeshShapeData>();
    data->mesh = mesh;
    btIndexedMesh part;
    part.m_numTriangles = int(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * int(sizeof(std::uint32_t));
    part.m_numVertices = int(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = int(sizeof(Vec3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data->arrays = std::make_unique<btTriangleIndexVertexArray>();
    data->arrays->addIndexedMesh(part, PHY_INTEGER);
    data->tree = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true, true);
    meshCache_[mesh.get()] = data;
    return data;
}

bool WorldState::buildShape(ColliderState& s, const Vec3& rawScale) {
    const Collider& c = *s.owner;
    const Vec3 scale = glm::abs(rawScale);
    s.shapeCentroid = Vec3(0);
    s.shapeOffset = Vec3(0);
    s.ownedShape.reset();
    s.meshData.reset();
    s.heights.reset();
    s.shape = nullptr;
    switch (c.kind()) {
        case Collider::Kind::Box: {
            Vec3 half = glm::max(glm::abs(static_cast<const BoxCollider&>(c).size() * scale) * 0.5f, Vec3(kMinExtent));
            s.ownedShape = std::make_unique<btBoxShape>(toBt(half));
            s.volume = 8 * half.x * half.y * half.z;
            break;
        }
        case Collider::Kind::Sphere: {
            float r = std::max(kMinExtent, static_cast<const SphereCollider&>(c).radius() * std::max({scale.x, scale.y, scale.z}));
            s.ownedShape = std::make_unique<btSphereShape>(r);
            s.volume = 4.f / 3.f * kPi * r * r * r;
            break;
        }
        case Collider::Kind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            int axis = cap.direction();
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float r = std::max(kMinExtent, cap.radius() * across);
            float cylinder = std::max(0.f, cap.height() * scale[axis] - 2 * r);
            if (axis == CapsuleCollider::X)
                s.ownedShape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == CapsuleCollider::Z)
                s.ownedShape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else
                s.ownedShape = std::make_unique<btCapsuleShape>(r, cylinder);
            s.volume = kPi * r * r * (cylinder + 4.f / 3.f * r);
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& mc = static_cast<const MeshCollider&>(c);
            const auto& mesh = mc.sharedMesh();
            if (!mesh || mesh->indices.empty()) return false;  // nothing to collide with yet
            if (mc.convex()) {
                auto hull = std::make_unique<btConvexHullShape>();
                Vec3 lo(1e30f), hi(-1e30f);
                for (const Vec3& v : mesh->vertices) {
                    Vec3 sv = v * scale;
                    hull->addPoint(toBt(sv), false);
                    lo = glm::min(lo, sv);
                    hi = glm::max(hi, sv);
                }
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                hull->setMargin(kHullMargin);
                s.shapeCentroid = (lo + hi) * 0.5f;
                Vec3 e = glm::max(hi - lo, Vec3(kMinExtent));
                s.volume = e.x * e.y * e.z * 0.5f;
                s.ownedShape = std::move(hull);
            } else {
                s.meshData = meshShape(mesh);
                if (scale == Vec3(1))
                    s.shape = s.meshData->tree.get();
                else
                    s.ownedShape = std::make_unique<btScaledBvhTriangleMeshShape>(s.meshData->tree.get(), toBt(scale));
                s.volume = 0;
            }
            break;
        }
        case Collider::Kind::Heightfield: {
            const auto& grid = static_cast<const HeightfieldCollider&>(c).grid();
            if (!grid) return false;
            s.heights = grid;
            auto field = std::make_unique<btHeightfieldTerrainShape>(grid->columns, grid->rows, grid->heights.data(), grid->lowest,
                                                                     grid->highest, 1, false);
            field->setLocalScaling(btVector3(grid->spacing * scale.x, std::max(scale.y, kMinExtent), grid->spacing * scale.z));
            // Bullet centres the grid on the middle of its bounds.
            s.shapeOffset = {float(grid->columns - 1) * 0.5f * grid->spacing, (grid->lowest + grid->highest) * 0.5f,
                             float(grid->rows - 1) * 0.5f * grid->spacing};
            s.volume = 0;
            s.ownedShape = std::move(field);
            break;
        }
    }
    if (s.ownedShape) s.shape = s.ownedShape.get();
    return s.shape != nullptr;
}

void WorldState::detachCollider(ColliderState& s) {
    if (s.body) {
        eraseValue(s.body->parts, &s);
        if (s.ownedShape) s.body->retired.push_back(std::move(s.ownedShape));
        markDirty(s.body);
        s.body = nullptr;
        s.childIndex = -1;
    }
    if (s.object) {
        world_->removeCollisionObject(s.object.get());
        s.object.reset();
        if (s.attached) {
            eraseValue(s.attached->followers, &s);
        } else {
            eraseValue(statics_, &s);
            unwatchStatic(s);
        }
    }
    s.attached = nullptr;
    s.inWorld = false;
    s.ownedShape.reset();
    s.shape = nullptr;
    s.meshData.reset();
}

void WorldState::placeCollider(ColliderState& s) {
    detachCollider(s);
    Collider& c = *s.owner;
    Transform& t = c.transform();
    BodyState* attached = nullptr;
    for (Transform* x = &t; x; x = x->parent())
        if (auto* rb = x->gameObject()->GetComponent<Rigidbody>(); rb && rb->state_) {
            attached = rb->state_;
            break;
        }
    if (!buildShape(s, t.lossyScale())) return;
    if (c.layer() < 0 || c.layer() >= Physics::kLayerCount)
        logLine("Collider: '" + c.gameObject()->name + "' is on layer " + std::to_string(c.layer()) +
                ", outside 0..31; it collides as layer 0");
    s.attached = attached;
    const bool concave = isConcaveMesh(c);
    if (attached && !c.isTrigger() && !concave) {
        s.body = attached;
        attached->parts.push_back(&s);
        markDirty(attached);
        s.inWorld = true;
        return;
    }
    if (attached && concave && !attached->owner->isKinematic())
        logLine("MeshCollider: '" + c.gameObject()->name +
                "' is a non-convex mesh under a dynamic body; it follows the body but collides like scenery (make it convex)");
    Vec3 p = t.TransformPoint(c.center() + s.shapeOffset);
    Quat q = t.rotation();
    if (!isFinite(p) || !isFinite(q)) {
        logLine("Collider: '" + c.gameObject()->name + "' has a pose that is not finite; left out of the world");
        s.attached = nullptr;
        s.ownedShape.reset();
        s.shape = nullptr;
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape);
    o.setUserPointer(&s.tag);
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.setFriction(c.material().friction);
    o.setRestitution(c.material().bounciness);
    o.setWorldTransform(toBt(p, q));
    s.meshToWorld = glm::translate(Mat4(1), p) * glm::mat4_cast(q) * glm::scale(Mat4(1), t.lossyScale());
    world_->addCollisionObject(&o, 1, -1);
    if (attached) {
        attached->followers.push_back(&s);
        o.forceActivationState(ACTIVE_TAG);
    } else {
        statics_.push_back(&s);
        s.watch.capture(t, nullptr);
        watchStatic(s);
        o.forceActivationState(ISLAND_SLEEPING);  // keeps its bounds out of the per-step update
    }
    s.inWorld = true;
}

ColliderState* WorldState::colliderFor(const btCollisionObject* obj, int childIndex) const {
    auto* tag = static_cast<const ObjectTag*>(obj->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const BodyState* b = tag->body;
    if (!b || b->parts.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= int(b->parts.size())) return b->parts.size() == 1 ? b->parts.front() : nullptr;
    return b->parts[std::size_t(childIndex)];
}

}  // namespace eng::detail
