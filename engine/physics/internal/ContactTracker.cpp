// Turns Bullet's contact manifolds into enter/stay/exit callbacks, per pair
// of colliders. Pairs are keyed by the colliders' handles, so rebuilding a
// body's shape does not end and restart its contacts.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldState.h"
#include "engine/scene/GameObject.h"

namespace eng::detail {

namespace {
// Bullet keeps points a little apart before dropping them; closer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

}  // namespace

ContactTracker::ContactTracker(WorldState& w) : world_(w) {
    // Room for a busy street's contacts from the start; cleared each step, they keep it.
    step_.reserve(256);
    exits_.reserve(64);
    left_.reserve(16);
    scratch_.contacts.reserve(kMaxPoints);
}

void ContactTracker::collect(btDispatcher& dispatcher) {
    ++stamp_;
    step_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        // Both sides asleep: the contact holds, but nothing is reported (no Stay).
        const bool asleep = !m->getBody0()->isActive() && !m->getBody1()->isActive();
        int lastIndex0 = -2, lastIndex1 = -2;
        PairRecord* record = nullptr;
        PairKey key{0, 0};
        bool flipped = false;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.m_index0 != lastIndex0 || pt.m_index1 != lastIndex1) {
                // Points of one manifold nearly always name the same two colliders: look up once.
                lastIndex0 = pt.m_index0;
                lastIndex1 = pt.m_index1;
                record = nullptr;
                ColliderState* ca = world_.colliderFor(m->getBody0(), pt.m_index0);
                ColliderState* cb = world_.colliderFor(m->getBody1(), pt.m_index1);
                if (!ca || !cb || ca == cb) continue;
                flipped = ca->key > cb->key;
                if (flipped) std::swap(ca, cb);
                key = PairKey{ca->key, cb->key};
                auto [it, inserted] = pairs_.try_emplace(key);
                record = &it->second;
                if (inserted) {
                    record->a = ca->owner;
                    record->b = cb->owner;
                    record->trigger = ca->owner->isTrigger() || cb->owner->isTrigger();
                    record->stamp = 0;
                }
            }
            if (!record) continue;
            const float d = pt.getDistance();
            if (record->trigger ? d >= 0 : d > kTouchDistance) continue;
            if (record->stamp != stamp_) {
                const bool stay = record->stamp != 0;
                record->stamp = stamp_;
                if (asleep && stay) {
                    record->stepIndex = std::size_t(-1);
                    continue;
                }
                record->stepIndex = step_.size();
                StepContact& c = step_.emplace_back();
                c.key = key;
                c.stay = stay;
                c.pointCount = 0;
            }
            if (record->stepIndex == std::size_t(-1)) continue;
            StepContact& c = step_[record->stepIndex];
            Vec3 normalOnA = toVec(pt.m_normalWorldOnB);
            if (flipped) normalOnA = -normalOnA;
            if (c.pointCount < kMaxPoints)
                c.points[c.pointCount++] = {toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normalOnA, d,
                                            pt.getAppliedImpulse()};
        }
    }
    exits_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.stamp != stamp_) {
            // Stamp 0: looked up for points that were not touching; it never began.
            if (it->second.stamp != 0) exits_.push_back({it->first, it->second.a, it->second.b, it->second.trigger});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(exits_.begin(), exits_.end(), [](const Exit& x, const Exit& y) {
        return x.key.a != y.key.a ? x.key.a < y.key.a : x.key.b < y.key.b;
    });
}

void ContactTracker::dispatch() {
    for (Phase phase : {Phase::Enter, Phase::Stay}) {
        for (std::size_t i = 0; i < step_.size(); ++i) {
            const StepContact& c = step_[i];
            if (c.stay != (phase == Phase::Stay)) continue;
            for (bool selfIsA : {true, false}) {
                // Each callback may end this pair (a collider deactivated, say): look again every time.
                auto it = pairs_.find(c.key);
                if (it == pairs_.end()) break;
                Collider* a = it->second.a.get();
                Collider* b = it->second.b.get();
                if (!a || !b) break;
                deliver(phase, selfIsA ? *a : *b, selfIsA ? *b : *a, it->second.trigger, &c, selfIsA);
            }
        }
    }
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        Exit e = exits_[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        deliver(Phase::Exit, *a, *b, e.trigger, nullptr, true);
        if ((a = e.a.get()) && (b = e.b.get())) deliver(Phase::Exit, *b, *a, e.trigger, nullptr, false);
    }
}

void ContactTracker::deliver(Phase phase, Collider& self, Collider& other, bool trigger, const StepContact* c,
                             bool selfIsA) {
    Collision& col = scratch_;
    col.contacts.clear();
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    // Like the common engines: the object hit is the body's, when there is one.
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other.gameObject();
    col.transform = &col.gameObject->transform();
    col.thisCollider = &self;
    col.impulse = Vec3(0);
    col.relativeVelocity = Vec3(0);
    if (!trigger) {
        Rigidbody* mine = self.attachedRigidbody();
        Vec3 vSelf = mine && mine->state_ ? mine->state_->preStepVelocity : Vec3(0);
        Vec3 vOther = col.rigidbody && col.rigidbody->state_ ? col.rigidbody->state_->preStepVelocity : Vec3(0);
        col.relativeVelocity = vOther - vSelf;
        if (c)
            for (int i = 0; i < c->pointCount; ++i) {
                const RawPoint& p = c->points[i];
                Vec3 n = selfIsA ? p.normalOnA : -p.normalOnA;
                col.contacts.push_back({p.point, n, p.separation, &self, &other});
                col.impulse += n * p.impulse;
            }
    }
    sendToBoth(self, phase, trigger, other, col);
}

void ContactTracker::sendToBoth(Collider& self, Phase phase, bool trigger, Collider& other, const Collision& col) {
    GameObject* own = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    sendTo(own, phase, trigger, other, col);
    if (rb && rb->gameObject() != own) sendTo(rb->gameObject(), phase, trigger, other, col);
}

void ContactTracker::sendTo(GameObject* obj, Phase phase, bool trigger, Collider& other, const Collision& col) {
    const auto& comps = obj->components();
    const std::size_t n = comps.size();  // components added by a callback wait for the next event
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (trigger) {
            switch (phase) {
                case Phase::Enter: b->OnTriggerEnter(other); break;
                case Phase::Stay: b->OnTriggerStay(other); break;
                case Phase::Exit: b->OnTriggerExit(other); break;
            }
        } else {
            switch (phase) {
                case Phase::Enter: b->OnCollisionEnter(col); break;
                case Phase::Stay: b->OnCollisionStay(col); break;
                case Phase::Exit: b->OnCollisionExit(col); break;
            }
        }
    }
}

std::size_t ContactTracker::takePairsOf(const ColliderState& s) {
    const std::size_t from = left_.size();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a == s.key || it->first.b == s.key) {
            left_.push_back({it->first.a == s.key ? it->second.b : it->second.a, it->second.trigger});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    return from;
}

void ContactTracker::deliverLeft(Collider& leaving, std::size_t from) {
    // A callback may take and deliver pairs of its own: they go above `end`
    // and are gone again before it returns. Copied out, as the list may move.
    const std::size_t end = left_.size();
    for (std::size_t i = from; i < end; ++i) {
        const LeftPair p = left_[i];
        Collider* other = p.other.get();
        if (!other) continue;
        Collision col;
        col.collider = &leaving;
        col.rigidbody = leaving.attachedRigidbody();
        col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : leaving.gameObject();
        col.transform = &col.gameObject->transform();
        col.thisCollider = other;
        sendToBoth(*other, Phase::Exit, p.trigger, leaving, col);
    }
    forgetLeft(from);
}

void ContactTracker::forgetLeft(std::size_t from) { left_.erase(left_.begin() + std::ptrdiff_t(from), left_.end()); }

}  // namespace eng::detail
