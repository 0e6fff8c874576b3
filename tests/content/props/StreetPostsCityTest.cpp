// Street furniture in the real city gives way: the player's car, driven by
// its controls, runs down a row of lamp posts at town speed and drives on; a
// traffic car knocks one too; a tree trunk still stops the car.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/StreetPosts.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/core/Param2Point.h"
#include "engine/physics/Physics.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/ui/CameraMove.h"
#include "game/traffic/TrafficCarAI.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/TrafficNavigation.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/MyPlayerManager.h"
#include "tests/content/scenarios/ScenarioCityFixture.h"

namespace {

using content::StreetPost;
using content::StreetPostTile;
using eng::Vec3;

using scenario_test::kDt;
constexpr float kTownSpeed = 50.f / 3.6f;

float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

const city::CityLayout& city() { return content::cityLayout(); }

// Nothing a car could hit within `room` of the segment but the posts at `allowed`,
// and ground a car can drive on.
bool clearPath(const Vec3& from, const Vec3& to, float room, const std::vector<Vec3>& allowed) {
    const city::Scenery& s = city().scenery;
    auto isAllowed = [&](const Vec3& p) {
        for (const Vec3& a : allowed)
            if (flatDistance(a, p) < 0.1f) return true;
        return false;
    };
    const float length = flatDistance(from, to);
    float lastHeight = city().terrain.height(from.x, from.z);
    for (float t = 0; t <= length; t += 1.f) {
        const Vec3 p = from + (to - from) * (t / length);
        if (city().river.inWater(p.x, p.z)) return false;
        const float h = city().terrain.height(p.x, p.z);
        if (std::abs(h - lastHeight) > 0.4f) return false;
        lastHeight = h;
        for (const city::Tree& tr : s.trees)
            if (flatDistance(tr.position, p) < room + 0.5f && !isAllowed(tr.position)) return false;
        for (const city::StreetLight& l : s.streetLights)
            if (flatDistance(l.position, p) < room + 2.f && !isAllowed(l.position)) return false;
        for (const city::TrafficLightPost& l : s.trafficLights)
            if (flatDistance(l.position, p) < room + 2.f) return false;
        for (const city::Prop& pr : s.props)
            if (flatDistance(pr.position, p) < room + 1.f) return false;
        for (const city::Building& b : s.buildings)
            if (b.footprint.containsXZ(p, room + 1.f)) return false;
    }
    return true;
}

bool onTheGround(const Vec3& p) { return std::abs(p.y - city().terrain.height(p.x, p.z)) < 0.3f; }

// Three lamp posts in a straight row along one side of a surface road, with room to run up.
struct LampRow {
    Vec3 lamps[3];
    Vec3 along;  // unit, the driving direction
};

std::optional<LampRow> findLampRow(float runUp) {
    const auto& lights = city().scenery.streetLights;
    for (const city::StreetLight& a : lights) {
        if (!onTheGround(a.position)) continue;
        for (const city::StreetLight& b : lights) {
            const Vec3 d{b.position.x - a.position.x, 0, b.position.z - a.position.z};
            const float gap = glm::length(d);
            if (gap < 25.f || gap > 50.f || std::abs(b.yawDegrees - a.yawDegrees) > 1.f || !onTheGround(b.position)) continue;
            const Vec3 u = d / gap;
            for (const city::StreetLight& c : lights) {
                if (flatDistance(c.position, b.position + d) > 1.f || std::abs(c.yawDegrees - a.yawDegrees) > 1.f || !onTheGround(c.position))
                    continue;
                const std::vector<Vec3> row{a.position, b.position, c.position};
                if (clearPath(a.position - u * runUp, c.position + u * 25.f, 1.5f, row)) return LampRow{{a.position, b.position, c.position}, u};
            }
        }
    }
    return std::nullopt;
}

// The city scene and scripted driver the call tests use, with the posts to look at.
class StreetPostsCity : public scenario_test::ScenarioCity {
protected:
    // The traffic is kept out of the way of the scripted driver.
    static void stopTraffic() {
        eng::GameObject* g = eng::GameObject::Find("TrafficCarsContainer");
        auto* traffic = g ? g->GetComponent<TrafficManager>() : nullptr;
        if (!traffic) return;
        for (TSSimpleCar* c : traffic->liveCars()) c->gameObject()->SetActive(false);
        traffic->setEnabled(false);
    }

    // At rest on the ground at `at`, facing along `facing`.
    void placeOnGround(const Vec3& at, const Vec3& facing) {
        placeCar({at.x, city().terrain.height(at.x, at.z) + 0.6f, at.z}, std::atan2(facing.x, facing.z) * eng::kRad2Deg);
    }

    // Along the line through `origin` in direction `u`, steering at a point a little ahead on it.
    bool driveAlong(const Vec3& origin, const Vec3& u, float speed, float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < int(seconds / kDt) && !done(); ++i) {
            Param2Point p;
            p.calculParam(carPosition(), origin + u * (glm::dot(carPosition() - origin, u) + 10.f), player()->transform().eulerAngles().y);
            steer(p.angleXZ / 15.f);
            throttle(car()->Speed < speed);
            rt.step(kDt);
        }
        return done();
    }
    // How far the car is off the line through `origin` along `u`.
    static float across(const Vec3& origin, const Vec3& u) { return glm::dot(carPosition() - origin, glm::cross(u, Vec3(0, 1, 0))); }

    struct PostRef {
        StreetPostTile* tile = nullptr;
        std::size_t index = 0;
        const StreetPost& post() const { return tile->posts[index]; }
    };
    static PostRef postAt(const Vec3& where) {
        eng::GameObject* root = eng::GameObject::Find("StreetPosts");
        if (!root) return {};
        for (StreetPostTile* t : root->GetComponentsInChildren<StreetPostTile>(true))
            for (std::size_t i = 0; i < t->posts.size(); ++i)
                if (flatDistance(t->posts[i].position, where) < 0.05f) return {t, i};
        return {};
    }
};

TEST_F(StreetPostsCity, ThePlayersCarRunsDownARowOfLampPostsAndDrivesOn) {
    stopTraffic();
    const auto row = findLampRow(70.f);
    ASSERT_TRUE(row) << "no straight row of three lamp posts with room to run up";
    PostRef posts[3];
    for (int i = 0; i < 3; ++i) {
        posts[i] = postAt(row->lamps[i]);
        ASSERT_NE(posts[i].tile, nullptr) << "lamp post " << i << " has no standing post";
        ASSERT_FALSE(posts[i].post().loose);
        ASSERT_EQ(posts[i].post().drawn.size(), 2u);
        EXPECT_FALSE(posts[i].post().drawn[0]->hidden());
    }
    const Vec3 u = row->along;
    auto along = [&](const Vec3& p) { return glm::dot(Vec3(p.x, 0, p.z) - Vec3(row->lamps[0].x, 0, row->lamps[0].z), u); };
    placeOnGround(row->lamps[0] - u * 70.f, u);

    ASSERT_TRUE(driveAlong(row->lamps[0], u, kTownSpeed, 15.f, [&] { return along(carPosition()) > -4.f; })) << "never reached the first post";
    const float impactSpeed = car()->Speed;
    EXPECT_LT(std::abs(across(row->lamps[0], u)), 0.6f) << "the car is not lined up with the posts";
    EXPECT_GT(impactSpeed, 12.5f) << "the run-up did not reach town speed";

    // Each post, as it comes loose: a body of its own that falls over and is gone 5 s later.
    struct Loose {
        eng::Ref<eng::GameObject> object;
        int frame = -1;
        float leastUp = 1.f;
    } loose[3];
    int frame = 0;
    float slowest = impactSpeed;
    auto watch = [&] {
        ++frame;
        for (int i = 0; i < 3; ++i) {
            Loose& l = loose[i];
            if (l.frame < 0 && posts[i].post().loose) {
                SCOPED_TRACE("post " + std::to_string(i));
                l.frame = frame;
                l.object = posts[i].post().object;
                eng::GameObject* g = l.object.get();
                EXPECT_NE(g, nullptr) << "no object of its own";
                auto* rb = g ? g->GetComponent<eng::Rigidbody>() : nullptr;
                EXPECT_NE(rb, nullptr) << "no body";
                if (rb) {
                    EXPECT_FALSE(rb->isKinematic());
                    EXPECT_FLOAT_EQ(rb->mass(), content::kLampPostMass);
                }
                for (const auto& copy : posts[i].post().drawn) EXPECT_TRUE(copy->hidden()) << "still drawn in its tile";
            }
            if (l.object) l.leastUp = std::min(l.leastUp, l.object->transform().up().y);
        }
    };
    ASSERT_TRUE(driveAlong(row->lamps[0], u, kTownSpeed, 10.f, [&] {
        watch();
        slowest = std::min(slowest, car()->Speed);
        return along(carPosition()) > along(row->lamps[2]) + 6.f;
    })) << "the car did not get past the third post; it stands " << along(carPosition()) << " m along the row at " << car()->Speed << " m/s";
    EXPECT_GT(slowest, 8.f) << "the posts nearly stopped the car (from " << impactSpeed << " m/s)";
    RecordProperty("impact_kmh", std::to_string(impactSpeed * 3.6f));
    RecordProperty("slowest_kmh", std::to_string(slowest * 3.6f));
    for (int f = 0; f < int(5.5f / kDt); ++f) {
        rt.step(kDt);
        watch();
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("post " + std::to_string(i));
        EXPECT_GE(loose[i].frame, 0) << "never came loose";
        EXPECT_LT(loose[i].leastUp, 0.7f) << "did not fall over";
        EXPECT_FALSE(loose[i].object) << "still there 5 s after the hit";
        // Gone from the batch for good, glass included.
        for (const auto& copy : posts[i].post().drawn) EXPECT_TRUE(copy->hidden());
    }
}

TEST_F(StreetPostsCity, ATrafficCarKnocksALampPostOver) {
    rt.runFrames(int(3.f / kDt), kDt);
    auto* traffic = eng::GameObject::Find("TrafficCarsContainer")->GetComponent<TrafficManager>();
    ASSERT_NE(traffic, nullptr);
    ASSERT_FALSE(traffic->liveCars().empty());
    TSSimpleCar* simple = traffic->liveCars().front();
    eng::GameObject* tc = simple->gameObject();
    // Off its lane and on its own: the traffic driver would steer it back.
    if (auto* ai = tc->GetComponent<TrafficCarAI>()) ai->setEnabled(false);
    if (auto* nav = tc->GetComponent<TrafficNavigation>()) nav->setEnabled(false);
    simple->setEnabled(false);

    const auto row = findLampRow(20.f);
    ASSERT_TRUE(row);
    const PostRef post = postAt(row->lamps[0]);
    ASSERT_NE(post.tile, nullptr);
    // The player's car looks on from behind, so the traffic car stays a full car (not an imposter).
    placeOnGround(row->lamps[0] - row->along * 19.f, row->along);
    const Vec3 start = row->lamps[0] - row->along * 12.f;
    tc->transform().setRotation(eng::eulerToQuat({0, std::atan2(row->along.x, row->along.z) * eng::kRad2Deg, 0}));
    tc->transform().setPosition({start.x, city().terrain.height(start.x, start.z) + 0.3f, start.z});
    auto* rb = tc->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    rb->setKinematic(false);
    // Its driver is off: the test carries it on at 40 km/h, as if it had swerved off the road.
    for (int f = 0; f < int(3.f / kDt) && !post.post().loose; ++f) {
        rb->setVelocity(row->along * 11.f);
        rb->setAngularVelocity({0, 0, 0});
        rt.step(kDt);
    }
    EXPECT_TRUE(post.post().loose) << "the traffic car passed without knocking the post";
    EXPECT_TRUE(post.post().drawn[0]->hidden());
    eng::GameObject* g = post.post().object.get();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetComponent<eng::Rigidbody>(), nullptr);
    EXPECT_FALSE(g->GetComponent<eng::Rigidbody>()->isKinematic());
    // The post is thrown ahead of the car rather than left standing in its way.
    const Vec3 foot = row->lamps[0];
    for (int f = 0; f < int(1.f / kDt); ++f) {
        rb->setVelocity(row->along * 11.f);
        rt.step(kDt);
    }
    EXPECT_GT(glm::dot(tc->transform().position() - foot, row->along), 4.f) << "the traffic car did not get past the post";
    ASSERT_TRUE(post.post().object);
    EXPECT_GT(glm::dot(post.post().object->transform().position() - foot, row->along), 0.3f) << "the post did not move";
}

TEST_F(StreetPostsCity, ASignalPostComesLooseOnceAndTakesItsLensesWithIt) {
    stopTraffic();
    // The signal nearest the car, with the car beside it so the signal is shown and simulated.
    StreetPostTile* tile = nullptr;
    std::size_t index = 0;
    float nearest = 1e9f;
    for (StreetPostTile* t : eng::GameObject::Find("StreetPosts")->GetComponentsInChildren<StreetPostTile>(true))
        for (std::size_t i = 0; i < t->posts.size(); ++i)
            if (t->posts[i].kind == StreetPost::Kind::Signal && flatDistance(t->posts[i].position, carPosition()) < nearest)
                nearest = flatDistance(t->posts[i].position, carPosition()), tile = t, index = i;
    ASSERT_NE(tile, nullptr) << "no signal posts";
    ASSERT_TRUE(tile->posts[index].object);
    const auto [road, toward] = [&] {
        auto lane = city().lanes.nearest(tile->posts[index].position, 30.f, true);
        const Vec3 at = lane ? lane->point : tile->posts[index].position + Vec3(0, 0, 8);
        return std::make_pair(at, glm::normalize(Vec3(tile->posts[index].position.x - at.x, 0, tile->posts[index].position.z - at.z) + Vec3(1e-4f, 0, 0)));
    }();
    placeOnGround(road - toward * 10.f, toward);
    rt.runFrames(int(2.5f / kDt), kDt);  // the distance culling looks once a second
    ASSERT_TRUE(tile->posts[index].object->activeInHierarchy()) << "the signal beside the car is not shown";
    eng::Ref<eng::GameObject> signal = tile->posts[index].object;
    std::vector<eng::Ref<eng::GameObject>> lenses;
    for (eng::Transform* c : signal->transform().children()) lenses.push_back(c->gameObject());
    ASSERT_FALSE(lenses.empty());

    // The follow camera's view of the pole: stopped while it stands, free once it is down.
    const Vec3 pole = tile->posts[index].position + Vec3(0, 2.f, 0);
    auto cameraMeetsPole = [&] {
        return eng::Physics::Raycast(pole - toward * 4.f, toward, 8.f, 1 << CameraMove::kViewBlockerLayer,
                                     eng::QueryTriggerInteraction::Collide);
    };
    EXPECT_TRUE(cameraMeetsPole());

    eng::GameObject* fallen = tile->knockOver(index);
    ASSERT_EQ(fallen, signal.get()) << "a signal falls as the object it already is";
    rt.runFrames(1, kDt);
    EXPECT_FALSE(cameraMeetsPole()) << "a fallen post still blocks the camera where it stood";
    EXPECT_EQ(tile->knockOver(index), nullptr) << "a loose post cannot come loose again";
    auto* rb = fallen->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->mass(), content::kSignalPostMass);
    EXPECT_EQ(fallen->GetComponents<eng::Rigidbody>().size(), 1u);
    rb->setAngularVelocity({1.5f, 0, 0});  // as a bumper would tip it
    rt.runFrames(int(5.2f / kDt), kDt);
    EXPECT_FALSE(signal) << "still there 5 s after the hit";
    for (const auto& lens : lenses) EXPECT_FALSE(lens) << "a lens was left behind";
}

TEST_F(StreetPostsCity, ATreeTrunkStillStopsTheCar) {
    stopTraffic();
    const Vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0.707f, 0, 0.707f}, {-0.707f, 0, 0.707f}, {0.707f, 0, -0.707f}, {-0.707f, 0, -0.707f}};
    std::optional<std::pair<Vec3, Vec3>> found;  // trunk, driving direction
    for (const city::Tree& t : city().scenery.trees) {
        if (t.height < 6.f || !onTheGround(t.position)) continue;
        for (const Vec3& u : dirs)
            if (clearPath(t.position - u * 45.f, t.position - u * 1.5f, 1.5f, {t.position})) {
                found = std::make_pair(t.position, u);
                break;
            }
        if (found) break;
    }
    ASSERT_TRUE(found) << "no tree with room to run up to it";
    const auto [trunk, u] = *found;
    placeOnGround(trunk - u * 45.f, u);
    auto along = [&] { return glm::dot(carPosition() - trunk, u); };
    driveTowards(trunk, 11.f, 12.f, [&] { return along() > -6.f; });
    EXPECT_GT(car()->Speed, 8.f) << "the run-up was too slow to tell";
    // Keep the throttle on into the trunk, as a player would.
    driveTowards(trunk + u * 30.f, 11.f, 3.f, [] { return false; });
    EXPECT_LT(along(), 0.5f) << "the car went through the trunk";
    EXPECT_LT(std::abs(car()->Speed), 3.f) << "the trunk did not stop the car";
}

}  // namespace
