// Building Bullet bodies from Rigidbody components and keeping poses in step
// with the scene's transforms.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldState.h"
#include "engine/scene/GameObject.h"

namespace eng::detail {

namespace {
constexpr float kSleepLinear = 0.15f;   // m/s
constexpr float kSleepAngular = 0.15f;  // rad/s
}  // namespace

Vec3 WorldState::objectPosition(const BodyState& b) {
    const btTransform& tr = b.body->getWorldTransform();
    return toVec(tr.getOrigin()) - toQuat(tr.getRotation()) * b.com;
}

Quat WorldState::objectRotation(const BodyState& b) { return toQuat(b.body->getWorldTransform().getRotation()); }

void WorldState::setBodyPose(BodyState& b, const Vec3& p, const Quat& q, bool teleport) {
    btTransform tr = toBt(p + q * b.com, q);
    b.body->setWorldTransform(tr);
    if (teleport) b.body->setInterpolationWorldTransform(tr);
    b.writtenPosition = p;
    b.writtenRotation = q;
    if (teleport) {
        b.previousPosition = p;
        b.previousRotation = q;
    }
}

void WorldState::applyBodySettings(BodyState& b) {
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.owner;
    const bool kinematic = rb.isKinematic();
    btVector3 inertia(0, 0, 0);
    if (!kinematic) body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
    body.setMassProps(kinematic ? 0.f : rb.mass(), inertia);
    // setMassProps marks a zero-mass body static; a kinematic one must not be.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(0, 0);  // drag is applied by the world with the engine's rule
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    unsigned c = rb.constraints();
    body.setLinearFactor(btVector3((c & kFreezePositionX) ? 0.f : 1.f, (c & kFreezePositionY) ? 0.f : 1.f,
                                   (c & kFreezePositionZ) ? 0.f : 1.f));
    body.setAngularFactor(btVector3((c & kFreezeRotationX) ? 0.f : 1.f, (c & kFreezeRotationY) ? 0.f : 1.f,
                                    (c & kFreezeRotationZ) ? 0.f : 1.f));
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Bullet's own motion clamping skips compound shapes, which all our bodies
    // are; stopAtFirstHit does it instead with the same swept sphere.
    body.setCcdMotionThreshold(0);
    b.sweepRadius = 0;
    if (rb.collisionDetectionMode() == CollisionDetectionMode::Continuous && b.hasColliders) {
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = (hi - lo) * 0.5f;
        b.sweepRadius = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()})) * 0.9f;
    }
    if (!b.parts.empty()) {
        const PhysicMaterial& m = b.parts.front()->owner->material();
        body.setFriction(m.friction);
        body.setRestitution(m.bounciness);
    }
    if (kinematic)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
}

void WorldState::rebuildBody(BodyState& b) {
    Rigidbody& rb = *b.owner;
    Transform& t = rb.transform();
    // Rebuilt while drawing (a collider changed in Update, met by a query in
    // LateUpdate): the shape and the body are made from the true pose, and
    // the drawn one goes back afterwards.
    ShownPoseAside aside(*this, b);
    Vec3 p = t.position();
    Quat q = t.rotation();
    if (!isFinite(p) || !isFinite(q)) {
        logLine("Rigidbody: '" + rb.gameObject()->name + "' has a pose that is not finite; it joins the world at the origin");
        p = Vec3(0);
        q = Quat(1, 0, 0, 0);
    }
    Vec3 lin = rb.pendingVelocity_, ang = rb.pendingAngularVelocity_;
    if (b.body) {
        lin = toVec(b.body->getLinearVelocity());
        ang = toVec(b.body->getAngularVelocity());
    }
    if (b.inWorld) {
        world_->removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    std::sort(b.parts.begin(), b.parts.end(), [](const ColliderState* x, const ColliderState* y) { return x->key < y->key; });
    std::vector<PartPose>& locals = partPoses_;
    locals.clear();
    const Quat qInv = glm::inverse(q);
    Vec3 weighted(0);
    float volume = 0;
    for (ColliderState* part : b.parts) {
        Transform& ct = part->owner->transform();
        PartPose l{qInv * (ct.TransformPoint(part->owner->center()) - p), qInv * ct.rotation()};
        float v = std::max(part->volume, 1e-6f);
        weighted += (l.position + l.rotation * part->shapeCentroid) * v;
        volume += v;
        locals.push_back(l);
        part->watch.capture(ct, &t);
    }
    b.com = rb.comSet_ ? rb.com_ : (volume > 0 ? weighted / volume : Vec3(0));
    b.hasColliders = !b.parts.empty();

    btCollisionShape* shape;
    // The compound is emptied and filled again rather than made anew; its
    // old children's shapes are still alive here (parts, or `retired`).
    if (b.compound)
        for (int i = b.compound->getNumChildShapes() - 1; i >= 0; --i) b.compound->removeChildShapeByIndex(i);
    if (b.hasColliders) {
        if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, int(b.parts.size()));
        btCompoundShape& compound = *b.compound;
        for (std::size_t i = 0; i < b.parts.size(); ++i) {
            compound.addChildShape(toBt(locals[i].position - b.com, locals[i].rotation), b.parts[i]->shape);
            b.parts[i]->childIndex = int(i);
        }
        compound.recalculateLocalAabb();  // removing by index leaves the old bounds, adding only widens them
        shape = &compound;
    } else {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.1f);
        shape = b.placeholder.get();
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape, btVector3(1, 1, 1));
        if (b.spareBody) {
            // An earlier owner's body, out of the world: a new one in its storage.
            btRigidBody* storage = b.spareBody.release();
            storage->~btRigidBody();
            b.body.reset(::new (storage) btRigidBody(info));
        } else {
            b.body = std::make_unique<btRigidBody>(info);
        }
        b.body->setUserPointer(&b.tag);
    } else {
        b.body->setCollisionShape(shape);
    }
    b.retired.clear();

    applyBodySettings(b);
    setBodyPose(b, p, q, true);
    world_->addRigidBody(b.body.get(), 1, -1);
    b.inWorld = true;
    applyBodySettings(b);  // adding resets gravity and activation for some body kinds
    b.body->setLinearVelocity(toBt(lin) * b.body->getLinearFactor());
    b.body->setAngularVelocity(toBt(ang) * b.body->getAngularFactor());
    if (!rb.isKinematic()) b.body->activate(true);
    b.asleepWritten = false;
    syncFollowers(b);
}

void WorldState::syncFollowers(BodyState& b) {
    const bool awake = b.owner->isKinematic() || b.body->isActive();
    for (ColliderState* f : b.followers) {
        if (!f->object) continue;
        Transform& ct = f->owner->transform();
        Vec3 p = ct.TransformPoint(f->owner->center());
        Quat q = ct.rotation();
        if (!isFinite(p) || !isFinite(q)) continue;
        f->object->setWorldTransform(toBt(p, q));
        f->meshToWorld = glm::translate(Mat4(1), p) * glm::mat4_cast(q) * glm::scale(Mat4(1), ct.lossyScale());
        f->object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
        if (!awake) world_->updateSingleAabb(f->object.get());
    }
}

// A fast step that would pass through something: stop where the swept sphere
// first touched it. The contact next step does the rest.
void WorldState::stopAtFirstHit(BodyState& b) {
    btTransform tr = b.body->getWorldTransform();
    const btVector3 to = tr.getOrigin();
    if ((to - b.sweepFrom).length2() <= b.sweepRadius * b.sweepRadius) return;
    QueryFilter f;
    const int layer = layerOf(b.tag);
    f.layerMask = int(layerMasks[layer]);
    f.hitTriggers = false;
    f.ignoreBody = &b;
    HitInfo h;
    if (!sphereSweep(toVec(b.sweepFrom), toVec(to), b.sweepRadius, f, h)) return;
    tr.setOrigin(b.sweepFrom.lerp(to, h.fraction));
    b.body->setWorldTransform(tr);
    b.body->setInterpolationWorldTransform(tr);
}

void WorldState::writeBackBodies() {
    for (BodyState* b : bodies_) {
        if (!b->inWorld || b->owner->isKinematic()) continue;
        // Drawing blends from here; a body at rest or just teleported blends from where it is.
        b->previousPosition = b->writtenPosition;
        b->previousRotation = b->writtenRotation;
        if (b->sweepRadius > 0 && b->body->isActive()) stopAtFirstHit(*b);
        if (!b->body->isActive()) {
            if (b->asleepWritten) continue;
            b->asleepWritten = true;
        } else {
            b->asleepWritten = false;
        }
        // Clamped after the step: the gyroscopic term of the step may turn a capped spin past the cap.
        const float maxW = b->owner->maxAngularVelocity();
        const btVector3 w = b->body->getAngularVelocity();
        if (w.length2() > maxW * maxW) b->body->setAngularVelocity(w * (maxW / w.length()));
        Vec3 p = objectPosition(*b);
        Quat q = objectRotation(*b);
        Transform& t = b->owner->transform();
        t.setPosition(p);
        t.setRotation(q);
        b->writtenPosition = p;
        b->writtenRotation = q;
        if (b->asleepWritten) syncFollowers(*b);
    }
}

}  // namespace eng::detail
