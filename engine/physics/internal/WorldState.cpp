#include "engine/physics/internal/WorldState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/WheelSolver.h"
#include "engine/scene/GameObject.h"

namespace eng::detail {

namespace {
WorldState* g_world = nullptr;

void onTransformMoved(Transform& t) {
    if (g_world) g_world->transformMoved(t);
}

std::uint64_t keyOf(const Object& o) { return (std::uint64_t(o.slot()) << 32) | o.generation(); }

template <class T>
void eraseValue(std::vector<T*>& v, const T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// Bullet asks this before it pairs two objects in the broadphase.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const WorldState& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_.shouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const WorldState& world_;
};
}  // namespace

bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w) > 1e-12f;
}

// --- PoseWatch -----------------------------------------------------------------

void PoseWatch::capture(const Transform& t, const Transform* stop) {
    chain_.clear();
    for (const Transform* c = &t; c && c != stop; c = c->parent())
        chain_.push_back({c, c->parent(), c->localPosition(), c->localRotation(), c->localScale()});
}

bool PoseWatch::changed() const {
    for (const Link& l : chain_) {
        const Transform& t = *l.transform;
        if (t.parent() != l.parent || t.localPosition() != l.position || t.localRotation() != l.rotation ||
            t.localScale() != l.scale)
            return true;
    }
    return false;
}

// --- world ---------------------------------------------------------------------

WorldState::WorldState() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Leaves a little longer in the direction of travel: a body moving at road
    // speed then refits its leaf (and tests it against every neighbour's) every
    // few steps instead of every step, a cost that grows with the crowd around it.
    broadphase_->setVelocityPrediction(1.0f);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(toBt(gravity));
    // Static geometry never moves on its own: only awake objects need new bounds each step.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    contacts_ = std::make_unique<ContactTracker>(*this);
    // Bodies come and go as traffic is made real and simple again: room for a
    // busy street from the start, so the lists do not grow while it fills.
    for (auto* list : {&bodies_, &dirtyBodies_, &syncBodies_}) list->reserve(256);
    for (auto* list : {&colliders_, &dirtyColliders_, &syncColliders_}) list->reserve(256);
    for (auto* list : {&wheels_, &dirtyWheels_, &syncWheels_}) list->reserve(64);
    partPoses_.reserve(16);
    for (auto& m : layerMasks) m = 0xFFFFFFFFu;
    g_world = this;
    Transform::setMoveListener(&onTransformMoved);
}

WorldState::~WorldState() {
    // Components outlive the world in some teardowns: cut them loose silently.
    for (WheelState* w : wheels_) {
        w->owner->state_ = nullptr;
        delete w;
    }
    for (ColliderState* c : colliders_) {
        if (c->object) world_->removeCollisionObject(c->object.get());
        c->owner->state_ = nullptr;
    }
    for (BodyState* b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->owner->state_ = nullptr;
    }
    for (ColliderState* c : colliders_) delete c;
    for (BodyState* b : bodies_) delete b;
    wheels_.clear();
    colliders_.clear();
    bodies_.clear();
    world_->getPairCache()->setOverlapFilterCallback(nullptr);
    if (g_world == this) {
        g_world = nullptr;
        Transform::setMoveListener(nullptr);
    }
}

WorldState* WorldState::current() { return g_world; }

// --- states of components that are switched off ----------------------------------
// Traffic switches whole cars off and on every few frames. A component that
// leaves keeps its state, with the Bullet body, the compound and the lists'
// storage, and takes it up again when it comes back, so recycling a car
// allocates nothing; the component deletes it when it goes.

void WorldState::park(BodyState& s) {
    // Out of the world by now. What costs an allocation to make again stays;
    // everything else starts over.
    BodyState fresh;
    fresh.spareBody = s.body ? std::move(s.body) : std::move(s.spareBody);
    fresh.compound = std::move(s.compound);
    // Children go while their shapes still live: the parts hold them, or `retired` does.
    if (fresh.compound)
        for (int i = fresh.compound->getNumChildShapes() - 1; i >= 0; --i) fresh.compound->removeChildShapeByIndex(i);
    fresh.placeholder = std::move(s.placeholder);
    fresh.retired = std::move(s.retired);
    fresh.retired.clear();
    fresh.parts = std::move(s.parts);
    fresh.parts.clear();
    fresh.followers = std::move(s.followers);
    fresh.followers.clear();
    fresh.wheels = std::move(s.wheels);
    fresh.wheels.clear();
    s = std::move(fresh);
}

void WorldState::park(ColliderState& s) {
    ColliderState fresh;
    fresh.watch = std::move(s.watch);  // its storage; the next capture starts it over
    s = std::move(fresh);
}

void WorldState::park(WheelState& s) { s = WheelState{}; }

// --- registration ----------------------------------------------------------------

void WorldState::addBody(Rigidbody* rb) {
    if (rb->state_) return;
    BodyState* s = rb->parked_ ? std::exchange(rb->parked_, nullptr) : new BodyState;
    s->owner = rb;
    s->key = keyOf(*rb);
    s->tag.body = s;
    bodies_.push_back(s);
    rb->state_ = s;
    markDirty(s);
    // Colliders and wheels below may have belonged to a body further up, or to none.
    markSubtreeDirty(rb->gameObject(), *s);
}

void WorldState::removeBody(Rigidbody* rb) {
    BodyState* s = rb->state_;
    if (!s) return;
    restoreTruePose(*s);
    if (s->inWorld) world_->removeRigidBody(s->body.get());
    for (ColliderState* p : s->parts) {
        p->body = nullptr;
        p->childIndex = -1;
        p->attached = nullptr;
        p->inWorld = false;
        markDirty(p);
    }
    for (ColliderState* f : s->followers) {
        if (f->object) world_->removeCollisionObject(f->object.get());
        f->object.reset();
        f->attached = nullptr;
        f->inWorld = false;
        markDirty(f);
    }
    for (WheelState* w : s->wheels) {
        w->body = nullptr;
        markWheelDirty(w);
    }
    eraseValue(dirtyBodies_, s);
    eraseValue(bodies_, s);
    rb->state_ = nullptr;
    park(*s);
    rb->parked_ = s;
}

void WorldState::addCollider(Collider* c) {
    if (c->state_) return;
    ColliderState* s = c->parked_ ? std::exchange(c->parked_, nullptr) : new ColliderState;
    s->owner = c;
    s->key = keyOf(*c);
    s->tag.collider = s;
    colliders_.push_back(s);
    c->state_ = s;
    markDirty(s);
}

void WorldState::removeCollider(Collider* c, bool reportExits) {
    ColliderState* s = c->state_;
    if (!s) return;
    const std::size_t left = contacts_->takePairsOf(*s);
    // A wheel's last ground hit is read until the next step: it must not name a collider that is gone.
    for (WheelState* w : wheels_)
        if (w->hit.collider == c) w->hit.collider = nullptr;
    detachCollider(*s);
    eraseValue(dirtyColliders_, s);
    eraseValue(colliders_, s);
    c->state_ = nullptr;
    park(*s);
    c->parked_ = s;
    // Game code runs in these callbacks; the world is consistent again by now.
    if (reportExits)
        contacts_->deliverLeft(*c, left);
    else
        contacts_->forgetLeft(left);
}

void WorldState::addWheel(WheelCollider* w) {
    if (w->state_) return;
    WheelState* s = w->parked_ ? std::exchange(w->parked_, nullptr) : new WheelState;
    s->owner = w;
    wheels_.push_back(s);
    w->state_ = s;
    markWheelDirty(s);
}

void WorldState::removeWheel(WheelCollider* w) {
    WheelState* s = w->state_;
    if (!s) return;
    if (s->body) eraseValue(s->body->wheels, s);
    eraseValue(dirtyWheels_, s);
    eraseValue(wheels_, s);
    w->state_ = nullptr;
    park(*s);
    w->parked_ = s;
}

void WorldState::markDirty(ColliderState* s) {
    if (s->dirty) return;
    s->dirty = true;
    dirtyColliders_.push_back(s);
}
void WorldState::markDirty(BodyState* s) {
    if (s->dirty) return;
    s->dirty = true;
    dirtyBodies_.push_back(s);
}
void WorldState::markWheelDirty(WheelState* s) {
    if (s->dirty) return;
    s->dirty = true;
    dirtyWheels_.push_back(s);
}

void WorldState::markSubtreeDirty(GameObject* root, BodyState& body) {
    // A walk of its own instead of GetComponentsInChildren: no lists made for a car switched on.
    std::size_t colliders = 0, wheels = 0;
    auto walk = [&](auto& self, const GameObject& g) -> void {
        for (const auto& c : g.components()) {
            if (c->destroyRequested()) continue;
            if (auto* col = dynamic_cast<Collider*>(c.get())) {
                ++colliders;
                if (col->state_) markDirty(col->state_);
            }
            if (auto* w = dynamic_cast<WheelCollider*>(c.get())) {
                ++wheels;
                if (w->state_) markWheelDirty(w->state_);
            }
        }
        for (const Transform* t : g.transform().children()) self(self, *t->gameObject());
    };
    walk(walk, *root);
    // Room for every part and wheel below, switched on or not: a car made real
    // later fills these without allocating.
    body.parts.reserve(colliders);
    body.wheels.reserve(wheels);
}

// --- static colliders ------------------------------------------------------------

void WorldState::watchStatic(ColliderState& s) {
    for (std::size_t i = 0; i < s.watch.links(); ++i) {
        const Transform* t = s.watch.link(i);
        const_cast<Transform*>(t)->setWatched(true);  // alive: the chain was captured just now
        staticWatchers_[t].push_back(&s);
    }
}

void WorldState::unwatchStatic(ColliderState& s) {
    for (std::size_t i = 0; i < s.watch.links(); ++i) {
        auto it = staticWatchers_.find(s.watch.link(i));
        if (it == staticWatchers_.end()) continue;
        eraseValue(it->second, &s);
        if (it->second.empty()) staticWatchers_.erase(it);
    }
}

void WorldState::transformMoved(const Transform& t) {
    auto it = staticWatchers_.find(&t);
    if (it == staticWatchers_.end()) return;
    for (ColliderState* s : it->second) markDirty(s);
}

// --- sync ---------------------------------------------------------------------------

void WorldState::syncPending() {
    if (layerMatrixChanged) {
        layerMatrixChanged = false;
        refreshAllPairs();
    }
    // The working lists are members swapped with the dirty ones, so both keep
    // their storage. Nothing below calls back into syncPending.
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        std::vector<ColliderState*>& colliders = syncColliders_;
        colliders.swap(dirtyColliders_);
        for (ColliderState* c : colliders) {
            c->dirty = false;
            placeCollider(*c);
        }
        colliders.clear();
        std::vector<BodyState*>& bodies = syncBodies_;
        bodies.swap(dirtyBodies_);
        for (BodyState* b : bodies) {
            b->dirty = false;
            rebuildBody(*b);
        }
        bodies.clear();
    }
    if (!dirtyWheels_.empty()) {
        std::vector<WheelState*>& wheels = syncWheels_;
        wheels.swap(dirtyWheels_);
        for (WheelState* w : wheels) {
            w->dirty = false;
            if (w->body) eraseValue(w->body->wheels, w);
            w->body = nullptr;
            for (Transform* t = &w->owner->transform(); t; t = t->parent())
                if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->state_) {
                    w->body = rb->state_;
                    break;
                }
            if (w->body)
                w->body->wheels.push_back(w);
            else
                logLine("WheelCollider: '" + w->owner->gameObject()->name + "' has no Rigidbody above it; it does nothing");
        }
        wheels.clear();
    }
}

void WorldState::syncPoses(float dt) {
    syncPending();
    // Static colliders need nothing here: their transforms report moves
    // (transformMoved). A part that moved within its body (or to another
    // parent) is placed again: that rebuilds its body, and any body it now
    // belongs to.
    for (BodyState* b : bodies_)
        for (ColliderState* p : b->parts) {
            ++poseChecks;
            if (p->watch.changed()) markDirty(p);
        }
    syncPending();
    for (BodyState* b : bodies_) {
        if (!b->inWorld) continue;
        Rigidbody& rb = *b->owner;
        Transform& t = rb.transform();
        if (rb.isKinematic()) {
            Vec3 p = b->hasMovePosition ? b->movePosition : t.position();
            Quat q = b->hasMoveRotation ? b->moveRotation : t.rotation();
            if (b->hasMovePosition || b->hasMoveRotation) {
                t.setPosition(p);
                t.setRotation(q);
            }
            b->hasMovePosition = b->hasMoveRotation = false;
            if (!isFinite(p) || !isFinite(q)) {
                logLine("Rigidbody: '" + rb.gameObject()->name + "' has a pose that is not finite; its body stays put");
                continue;
            }
            Vec3 prev = objectPosition(*b);
            bool jump = dt <= 0 || glm::length(p - prev) > 200.f * dt;  // a teleport, not a motion
            setBodyPose(*b, p, q, jump);
            // Made dynamic later, it blends from where it was last led.
            b->previousPosition = p;
            b->previousRotation = q;
            b->preStepVelocity = jump || dt <= 0 ? Vec3(0) : (p - prev) / dt;
        } else {
            Vec3 p = t.position();
            Quat q = t.rotation();
            // Written so that a NaN counts as moved and is caught below.
            bool moved = !(glm::length(p - b->writtenPosition) <= 1e-4f) ||
                         !(std::abs(glm::dot(q, b->writtenRotation)) >= 1.f - 1e-6f);
            if (moved) {
                if (!isFinite(p) || !isFinite(q)) {
                    logLine("Rigidbody: '" + rb.gameObject()->name + "' was moved to a pose that is not finite; ignored");
                    t.setPosition(b->writtenPosition);
                    t.setRotation(b->writtenRotation);
                } else {
                    setBodyPose(*b, p, q, true);
                    b->body->activate(true);
                }
            }
            b->preStepVelocity = toVec(b->body->getLinearVelocity());
        }
        if (rb.isKinematic() || b->body->isActive()) syncFollowers(*b);
    }
}

void WorldState::step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        logLine("PhysicsWorld: step of " + std::to_string(dt) + " s ignored");
        return;
    }
    restoreTruePoses();  // stepped outside a frame's loop, after drawing
    syncPoses(dt);
    WheelSolver::run(*this, dt);
    for (BodyState* b : bodies_) {
        if (!b->inWorld || b->owner->isKinematic() || !b->body->isActive()) continue;
        btRigidBody& body = *b->body;
        const Rigidbody& rb = *b->owner;
        // The engine's drag rule, in place of Bullet's exponential damping.
        body.setLinearVelocity(body.getLinearVelocity() * (1.f / (1.f + dt * rb.drag())));
        body.setAngularVelocity(body.getAngularVelocity() * (1.f / (1.f + dt * rb.angularDrag())));
        b->sweepFrom = body.getWorldTransform().getOrigin();
    }
    world_->stepSimulation(dt, 0);
    writeBackBodies();
    contacts_->collect(*dispatcher_);
    contacts_->dispatch();
}

// --- pairing ---------------------------------------------------------------------------

BodyState* WorldState::bodyOf(const ObjectTag& t) { return t.body ? t.body : (t.collider ? t.collider->attached : nullptr); }

int WorldState::layerOf(const ObjectTag& t) const {
    const GameObject* g = t.body ? t.body->owner->gameObject() : t.collider->owner->gameObject();
    return (g->layer >= 0 && g->layer < Physics::kLayerCount) ? g->layer : 0;
}

bool WorldState::layersCollide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }

bool WorldState::shouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    auto* ta = static_cast<const ObjectTag*>(a->getUserPointer());
    auto* tb = static_cast<const ObjectTag*>(b->getUserPointer());
    if (!ta || !tb) return false;
    if ((ta->body && !ta->body->hasColliders) || (tb->body && !tb->body->hasColliders)) return false;
    BodyState* ba = bodyOf(*ta);
    BodyState* bb = bodyOf(*tb);
    if (ba && ba == bb) return false;
    bool trigger = (ta->collider && ta->collider->owner->isTrigger()) || (tb->collider && tb->collider->owner->isTrigger());
    if (trigger) {
        if (!ba && !bb) return false;  // two pieces of static scenery never report
    } else {
        bool dynA = ba && !ba->owner->isKinematic();
        bool dynB = bb && !bb->owner->isKinematic();
        if (!dynA && !dynB) return false;
    }
    return layersCollide(layerOf(*ta), layerOf(*tb));
}

// Re-inserting an object is what makes the broadphase ask the filter again;
// merely dropping its pairs would not bring them back while it rests.
void WorldState::refreshPairs(btCollisionObject* obj) {
    int state = obj->getActivationState();
    if (btRigidBody* rb = btRigidBody::upcast(obj)) {
        world_->removeRigidBody(rb);
        world_->addRigidBody(rb, 1, -1);
    } else {
        world_->removeCollisionObject(obj);
        world_->addCollisionObject(obj, 1, -1);
    }
    obj->forceActivationState(state);
}

void WorldState::refreshAllPairs() {
    std::vector<btCollisionObject*> objs;
    btCollisionObjectArray& all = world_->getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) objs.push_back(all[i]);
    for (btCollisionObject* o : objs) refreshPairs(o);
}

}  // namespace eng::detail
