#pragma once
// The Bullet side of the physics module. Only engine/physics sources include
// this header; nothing outside sees a Bullet type.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"

namespace eng {
class Collider;
struct HeightGrid;
class Rigidbody;
class Transform;
class GameObject;
class Behaviour;
}  // namespace eng

namespace eng::detail {

struct BodyState;
struct ColliderState;
struct WheelState;

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }
bool isFinite(const Vec3& v);
bool isFinite(const Quat& q);

// Set as the user pointer of every Bullet object: which body or collider it is.
struct ObjectTag {
    BodyState* body = nullptr;          // a rigid body with a compound of colliders
    ColliderState* collider = nullptr;  // a collider standing alone
};

// Detects a moved transform without maths: the local values of the chain up
// to `stop` (exclusive), with each parent pointer, compared bit for bit.
class PoseWatch {
public:
    void capture(const Transform& t, const Transform* stop);
    bool changed() const;
    std::size_t links() const { return chain_.size(); }
    const Transform* link(std::size_t i) const { return chain_[i].transform; }

private:
    struct Link {
        const Transform* transform;
        const Transform* parent;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> chain_;
};

// One Bullet triangle tree per shared mesh.
struct MeshShapeData {
    std::shared_ptr<const CollisionMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

struct ColliderState {
    Collider* owner = nullptr;
    std::uint64_t key = 0;  // unique for the collider's lifetime (object slot and generation)
    btCollisionShape* shape = nullptr;  // ownedShape, or a shared mesh tree
    std::unique_ptr<btCollisionShape> ownedShape;
    std::shared_ptr<MeshShapeData> meshData;
    std::shared_ptr<const HeightGrid> heights;  // a heightfield shape reads these in place
    Vec3 shapeCentroid{0};  // in the collider's rigid frame, scaled
    Vec3 shapeOffset{0};    // where the shape's own origin sits in the collider's frame, unscaled
    float volume = 0;
    BodyState* body = nullptr;      // compound owner when merged into a body's shape
    int childIndex = -1;
    BodyState* attached = nullptr;  // its Rigidbody (compound part or follower)
    std::unique_ptr<btCollisionObject> object;  // standing alone (static, trigger, follower)
    ObjectTag tag;
    PoseWatch watch;          // static: whole chain (told of moves); part: up to the body (compared each step)
    Mat4 meshToWorld{1};      // triangle meshes: for texture coordinates of hits
    bool dirty = false;
    bool inWorld = false;
};

struct BodyState {
    Rigidbody* owner = nullptr;
    std::uint64_t key = 0;
    std::unique_ptr<btRigidBody> body;
    // A recycled state's Bullet body, made anew in its own storage at the next build.
    std::unique_ptr<btRigidBody> spareBody;
    std::unique_ptr<btCompoundShape> compound;  // kept and refilled by every rebuild
    std::unique_ptr<btSphereShape> placeholder;  // a body without colliders collides with nothing
    // Shapes of parts that left; the compound points at them until it is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    ObjectTag tag;
    std::vector<ColliderState*> parts;
    std::vector<ColliderState*> followers;
    std::vector<WheelState*> wheels;
    Vec3 com{0};  // rigid local frame of the object
    Vec3 writtenPosition{0};  // the true pose: last written to the transform or taken from it
    Quat writtenRotation{1, 0, 0, 0};
    Vec3 previousPosition{0};  // the true pose one step earlier (drawing blends from it)
    Quat previousRotation{1, 0, 0, 0};
    // Interpolated drawing: the transform holds an in-between pose until the frame ends.
    bool showing = false;
    Vec3 shownLocalPosition{0};
    Quat shownLocalRotation{1, 0, 0, 0};
    Vec3 preStepVelocity{0};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{0};
    Quat moveRotation{1, 0, 0, 0};
    bool dirty = false;  // shape, mass or flags need rebuilding
    bool inWorld = false;
    bool hasColliders = false;
    bool asleepWritten = false;
    float sweepRadius = 0;     // continuous detection: the sphere swept along a fast step
    btVector3 sweepFrom{0, 0, 0};
};

struct WheelState {
    WheelCollider* owner = nullptr;
    BodyState* body = nullptr;
    bool dirty = false;
    float omega = 0;  // rad/s
    float spin = 0;   // rad
    bool grounded = false;
    float extension = 0;  // m below the fully compressed position
    float compression01 = 0;
    float sprungMass = 0;
    WheelHit hit{};
    float lastMotor = 0, lastBrake = 0, lastSteer = 0;
    unsigned warned = 0;
};

// A collider's pose in its body's frame, while the body's compound is built.
struct PartPose {
    Vec3 position;
    Quat rotation;
};

struct QueryFilter {
    int layerMask = Physics::kAllLayers;
    bool hitTriggers = true;
    const BodyState* ignoreBody = nullptr;
    bool onlyDynamicBodies = false;
};

struct HitInfo {
    ColliderState* collider = nullptr;
    float fraction = 1;
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    int triangle = -1;
};

class ContactTracker;

class WorldState {
public:
    WorldState();
    ~WorldState();
    static WorldState* current();

    // --- registration (from the components) -------------------------------
    void addBody(Rigidbody* rb);
    void removeBody(Rigidbody* rb);
    void addCollider(Collider* c);
    void removeCollider(Collider* c, bool reportExits);
    void addWheel(WheelCollider* w);
    void removeWheel(WheelCollider* w);
    void markDirty(ColliderState* s);
    void markDirty(BodyState* s);
    void markWheelDirty(WheelState* s);
    // Marks the colliders and wheels below a body that joins; makes room for them in it.
    void markSubtreeDirty(GameObject* root, BodyState& body);

    // --- the step ----------------------------------------------------------
    void syncPending();
    void syncPoses(float dt);
    void step(float dt);

    // --- bodies (BodySync.cpp) ----------------------------------------------
    void applyBodySettings(BodyState& b);
    void rebuildBody(BodyState& b);
    void setBodyPose(BodyState& b, const Vec3& objectPosition, const Quat& objectRotation, bool teleport);
    void writeBackBodies();
    void syncFollowers(BodyState& b);
    void stopAtFirstHit(BodyState& b);
    static Vec3 objectPosition(const BodyState& b);
    static Quat objectRotation(const BodyState& b);

    // --- interpolated drawing (BodyInterpolation.cpp) -------------------------
    void showInterpolatedPoses(float fraction);
    void restoreTruePoses();
    void restoreTruePose(BodyState& b);
    // Puts a drawn body back on its true pose for as long as it lives, then
    // shows the drawn pose again.
    class ShownPoseAside {
    public:
        ShownPoseAside(WorldState& w, BodyState& b);
        ~ShownPoseAside();
        ShownPoseAside(const ShownPoseAside&) = delete;
        ShownPoseAside& operator=(const ShownPoseAside&) = delete;

    private:
        BodyState& body_;
        bool showing_;
        Vec3 position_;
        Quat rotation_;
    };

    // --- static colliders: told of moves by their transforms --------------------
    void watchStatic(ColliderState& s);
    void unwatchStatic(ColliderState& s);
    void transformMoved(const Transform& t);

    // --- colliders (ShapeBuilder.cpp) -----------------------------------------
    void placeCollider(ColliderState& s);
    void detachCollider(ColliderState& s);
    bool buildShape(ColliderState& s, const Vec3& scale);
    ColliderState* colliderFor(const btCollisionObject* obj, int childIndex) const;
    bool isConcaveMesh(const Collider& c) const;

    // --- queries (PhysicsQuery.cpp) -------------------------------------------
    bool rayClosest(const Vec3& from, const Vec3& to, const QueryFilter& f, HitInfo& out);
    bool sphereSweep(const Vec3& from, const Vec3& to, float radius, const QueryFilter& f, HitInfo& out);
    bool passes(const ColliderState& s, const QueryFilter& f) const;
    void fillHit(const HitInfo& h, float maxDistance, RaycastHit& out) const;
    static BodyState* bodyOf(const ObjectTag& t);

    // --- pairing rules ---------------------------------------------------------
    bool shouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    int layerOf(const ObjectTag& t) const;
    bool layersCollide(int a, int b) const;
    void refreshPairs(btCollisionObject* obj);
    void refreshAllPairs();

    btDiscreteDynamicsWorld& world() { return *world_; }
    ContactTracker& contacts() { return *contacts_; }
    std::vector<BodyState*>& bodies() { return bodies_; }
    int colliderCount() const { return int(colliders_.size()); }

    Vec3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    std::uint32_t layerMasks[Physics::kLayerCount];
    bool layerMatrixChanged = false;
    std::uint64_t poseChecks = 0;  // collider poses compared by steps, for tests and benchmarks

private:
    friend class ContactTracker;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<ContactTracker> contacts_;

    std::vector<BodyState*> bodies_;
    std::vector<ColliderState*> colliders_;
    std::vector<WheelState*> wheels_;
    std::vector<BodyState*> dirtyBodies_;
    std::vector<ColliderState*> dirtyColliders_;
    std::vector<WheelState*> dirtyWheels_;
    std::vector<ColliderState*> statics_;  // standing alone without a body
    // Each transform on a static collider's chain, with the statics it moves.
    // Keys are only compared, never followed: a chain's transforms may be
    // gone before the collider leaves (a scene's teardown).
    std::unordered_map<const Transform*, std::vector<ColliderState*>> staticWatchers_;
    std::unordered_map<const CollisionMesh*, std::weak_ptr<MeshShapeData>> meshCache_;
    // A state whose component was switched off, cleared for its next enable
    // with its storage kept (see WorldState.cpp).
    static void park(BodyState& s);
    static void park(ColliderState& s);
    static void park(WheelState& s);
    // syncPending's working lists and rebuildBody's part poses, kept for their storage.
    std::vector<ColliderState*> syncColliders_;
    std::vector<BodyState*> syncBodies_;
    std::vector<WheelState*> syncWheels_;
    std::vector<PartPose> partPoses_;

public:
    std::shared_ptr<MeshShapeData> meshShape(const std::shared_ptr<const CollisionMesh>& mesh);
};

// Contact bookkeeping and callbacks (ContactTracker.cpp).
class ContactTracker {
public:
    struct LeftPair {
        Ref<Collider> other;
        bool trigger;
    };
    explicit ContactTracker(WorldState& w);
    void collect(btDispatcher& dispatcher);
    void dispatch();
    // A collider leaves the world: its contacts end now (taken into the left
    // list, from the returned index on); deliverLeft tells the other sides and
    // gives that part of the list back.
    std::size_t takePairsOf(const ColliderState& s);
    void deliverLeft(Collider& leaving, std::size_t from);
    void forgetLeft(std::size_t from);
    std::size_t pairCount() const { return pairs_.size(); }

private:
    struct PairKey {
        std::uint64_t a, b;
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const { return std::size_t(k.a * 0x9E3779B97F4A7C15ull ^ (k.b + (k.a >> 7))); }
    };
    struct RawPoint {
        Vec3 point, normalOnA;  // normal from B toward A
        float separation, impulse;
    };
    static constexpr int kMaxPoints = 8;
    struct StepContact {
        PairKey key;
        bool stay = false;
        int pointCount = 0;
        RawPoint points[kMaxPoints];
    };
    struct PairRecord {
        Ref<Collider> a, b;
        bool trigger = false;
        std::uint32_t stamp = 0;
        std::size_t stepIndex = 0;
    };
    struct Exit {
        PairKey key;
        Ref<Collider> a, b;
        bool trigger;
    };
    enum class Phase { Enter, Stay, Exit };
    void deliver(Phase phase, Collider& self, Collider& other, bool trigger, const StepContact* c, bool selfIsA);
    static void sendTo(GameObject* obj, Phase phase, bool trigger, Collider& other, const Collision& col);
    static void sendToBoth(Collider& self, Phase phase, bool trigger, Collider& other, const Collision& col);

    WorldState& world_;
    // Pairs begin and end every few steps as cars brush past each other: their
    // nodes come from a pool that keeps what ended pairs gave back, so a step
    // in steady state allocates nothing.
    std::pmr::unsynchronized_pool_resource pairPool_;
    std::pmr::unordered_map<PairKey, PairRecord, PairHash> pairs_{&pairPool_};
    std::vector<StepContact> step_;
    std::vector<Exit> exits_;
    // Pairs of colliders that left; a callback may remove more (nested above the caller's part).
    std::vector<LeftPair> left_;
    std::uint32_t stamp_ = 0;
    Collision scratch_;
};

}  // namespace eng::detail
