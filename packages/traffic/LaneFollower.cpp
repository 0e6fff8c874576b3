#include "packages/traffic/LaneFollower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

#include "packages/traffic/Polyline.h"

namespace traffic {

namespace {
constexpr float kReacquireDistance = 12.f;  // further off the lane than this, look for a lane afresh
constexpr float kStopLineSetback = 5.5f;    // stop this far before a connector starts: room for a crossing
constexpr float kSample = 4.f;              // m between curvature samples
constexpr std::size_t kMaxRoute = 16;       // lanes planned ahead at most (one more may be added past it)

float flatAngle(const eng::Vec3& from, const eng::Vec3& to) {
    float cross = from.z * to.x - from.x * to.z;
    float dot = from.x * to.x + from.z * to.z;
    return std::atan2(cross, dot);
}
}  // namespace

bool isUpsideDown(const eng::Quat& rotation) { return (rotation * eng::vec::up).y < 0.f; }

LaneFollower::LaneFollower(const LaneGraph& graph, int carId, std::uint64_t seed, FollowerSettings settings)
    : graph_(&graph), settings_(settings), random_(seed), selfId_(carId) {
    route_.reserve(kMaxRoute + 1);  // the route never grows past this: updates do not allocate
}

void LaneFollower::rebind(int carId, std::uint64_t seed, FollowerSettings settings) {
    settings_ = settings;
    random_.setSeed(seed);
    selfId_ = carId;
    lane_ = -1;
    along_ = 0.f;
    segment_ = 0;
    route_.clear();
    claim_ = -1;
    waiting_ = false;
    reportedBadPose_ = false;
    targetSpeed_ = 0.f;
}

void LaneFollower::place(int lane, float along) {
    if (lane >= graph_->laneCount() || !std::isfinite(along)) {
        eng::logLine("traffic: car " + std::to_string(selfId_) + " placed on lane " + std::to_string(lane) +
                     " that does not exist, it will find the nearest lane");
        lane = -1;
    }
    lane_ = lane;
    along_ = along;
    segment_ = 0;
    route_.clear();
    claim_ = -1;
    waiting_ = false;
    if (lane_ < 0) return;
    const Lane& l = graph_->lane(lane_);
    auto pr = projectOnto(l.points, l.cumulative, graph_->pointAt(lane_, along));
    segment_ = pr.segment;
    extendRoute();
}

float LaneFollower::currentMaxSpeed() const {
    return lane_ >= 0 ? graph_->lane(lane_).navigationMaxSpeed : 1000.f;
}

int LaneFollower::chooseNext(int lane) {
    const auto& next = graph_->lane(lane).next;
    if (next.empty()) return -1;
    // Turn-arounds only where nothing else goes on, so cars do not loop at dead ends by choice.
    int options = 0;
    for (int n : next) options += graph_->lane(n).turn != TurnKind::TurnAround;
    if (options == 0) return next[std::size_t(random_.range(0, int(next.size())))];
    int pick = random_.range(0, options);
    for (int n : next)
        if (graph_->lane(n).turn != TurnKind::TurnAround && pick-- == 0) return n;
    return next.front();
}

void LaneFollower::extendRoute() {
    if (lane_ < 0) return;
    float planned = graph_->lane(lane_).length() - along_;
    for (int l : route_) planned += graph_->lane(l).length();
    while (planned < settings_.routeLookahead || route_.size() < 2) {
        int last = route_.empty() ? lane_ : route_.back();
        int n = chooseNext(last);
        if (n < 0) break;
        route_.push_back(n);
        planned += graph_->lane(n).length();
        if (route_.size() > kMaxRoute) break;
    }
}

void LaneFollower::track(const CarPose& pose) {
    const Lane* l = &graph_->lane(lane_);
    auto pr = projectOnto(l->points, l->cumulative, pose.position, segment_ - 1, segment_ + 2);
    // Moving on while the car is past the end of this lane and the next one is as close.
    while (!route_.empty() && pr.along >= l->length() - 0.05f) {
        const Lane& n = graph_->lane(route_.front());
        auto pn = projectOnto(n.points, n.cumulative, pose.position, 0, 2);
        if (pn.distance > pr.distance + 0.5f && pn.along <= 0.01f) break;
        lane_ = route_.front();
        route_.erase(route_.begin());
        if (lane_ == claim_) claim_ = -1;
        l = &n;
        pr = pn;
    }
    if (pr.distance > kReacquireDistance) {
        auto found = graph_->nearest(pose.position, 60.f);
        if (found) {
            lane_ = found->lane;
            route_.clear();
            claim_ = -1;
            l = &graph_->lane(lane_);
            pr = projectOnto(l->points, l->cumulative, pose.position);
        }
    }
    along_ = pr.along;
    segment_ = pr.segment;
    extendRoute();
}

eng::Vec3 LaneFollower::pointAhead(float distance) const {
    float s = along_ + distance;
    int lane = lane_;
    std::size_t i = 0;
    while (s > graph_->lane(lane).length() && i < route_.size()) {
        s -= graph_->lane(lane).length();
        lane = route_[i++];
    }
    return graph_->pointAt(lane, s);
}

float LaneFollower::curveSpeed(float speed) const {
    float horizon = std::min(80.f, speed * speed / (2.f * settings_.comfortDecel) + 20.f);
    float best = 1e9f;
    // Starts one sample behind the car so the bend it is in still counts until it has left it.
    eng::Vec3 prev = pointAhead(-kSample), cur = pointAhead(0.f);
    for (float d = 0.f; d + kSample <= horizon; d += kSample) {
        eng::Vec3 nxt = pointAhead(d + kSample);
        float turn = std::abs(flatAngle(cur - prev, nxt - cur));
        float seg = std::max(0.5f, horizontalDistance(prev, cur));
        if (turn > 0.01f) {
            float curvature = turn / seg;
            float allowed = std::sqrt(settings_.lateralAccel / curvature);
            // Planned with gentler braking than the car can do, so the speed controller's lag fits inside.
            float now = std::sqrt(allowed * allowed + 1.5f * settings_.comfortDecel * d);
            best = std::min(best, now);
        }
        prev = cur;
        cur = nxt;
    }
    return best;
}

float LaneFollower::junctionSpeed(float speed, const LaneOccupancy& occupancy, float time) {
    waiting_ = false;
    const Lane& current = graph_->lane(lane_);
    if (current.isConnector() || route_.empty()) return 1e9f;
    int connector = route_.front();
    const Lane& next = graph_->lane(connector);
    if (!next.isConnector()) return 1e9f;
    float toStop = current.length() - along_ - kStopLineSetback;
    float brakingDistance = speed * speed / (2.f * settings_.comfortDecel * 2.f);
    bool red = graph_->signalFor(connector, time) == SignalState::Red;
    // Too close to stop for a light that just turned: go through rather than stop in the junction.
    if (red && toStop < brakingDistance - 2.f && speed > 4.f) red = false;
    bool blocked = occupancy.junctionBlocked(connector, selfId_, claim_ == connector);
    float approach = std::sqrt(settings_.junctionCreepSpeed * settings_.junctionCreepSpeed +
                               2.f * settings_.comfortDecel * std::max(0.f, toStop));
    bool slowFor = next.yields || next.turn == TurnKind::TurnAround;
    if (red || blocked) {
        claim_ = -1;
        waiting_ = toStop < 8.f;
        return std::sqrt(2.f * settings_.comfortDecel * std::max(0.f, toStop - 0.5f));
    }
    if (toStop < brakingDistance + 6.f) claim_ = connector;
    return slowFor ? approach : 1e9f;
}

float LaneFollower::followSpeed(float speed, const LaneOccupancy& occupancy) const {
    float look = std::max(40.f, speed * speed / settings_.comfortDecel + 30.f);
    auto ahead = occupancy.carAhead(lane_, along_, route_, look, selfId_);
    if (ahead.carId < 0) return 1e9f;
    float gap = ahead.distance - settings_.carLength - settings_.minGap;
    float room = gap - speed * settings_.timeHeadway * 0.5f;
    return std::sqrt(std::max(0.f, ahead.speed * ahead.speed + 2.f * settings_.comfortDecel * std::max(0.f, room)));
}

DriveCommand LaneFollower::update(const CarPose& pose, float speed, const LaneOccupancy& occupancy, float time) {
    DriveCommand cmd;
    if (!std::isfinite(pose.position.x) || !std::isfinite(pose.position.z) || !std::isfinite(pose.yawDegrees) ||
        !std::isfinite(speed)) {
        if (!reportedBadPose_) eng::logLine("traffic: car " + std::to_string(selfId_) + " has a non-finite pose, braking");
        reportedBadPose_ = true;
        cmd.brake = 1.f;
        return cmd;
    }
    reportedBadPose_ = false;
    if (lane_ < 0) {
        auto found = graph_->nearest(pose.position, 60.f);
        if (!found) {
            cmd.brake = 1.f;
            return cmd;
        }
        place(found->lane, found->along);
    }
    speed = std::max(0.f, speed);
    track(pose);

    float yaw = pose.yawDegrees * eng::kDeg2Rad;
    eng::Vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
    float lookahead = std::clamp(4.f + speed * 0.6f, 5.f, 16.f);
    eng::Vec3 target = pointAhead(lookahead) - pose.position;
    float angle = flatAngle(forward, target) * eng::kRad2Deg;
    cmd.steering = std::clamp(angle / settings_.maxSteerDegrees, -1.f, 1.f);

    float wanted = graph_->lane(lane_).maxSpeed;
    wanted = std::min(wanted, curveSpeed(speed));
    wanted = std::min(wanted, junctionSpeed(speed, occupancy, time));
    wanted = std::min(wanted, followSpeed(speed, occupancy));
    targetSpeed_ = wanted;

    float error = wanted - speed;
    if (wanted < 0.3f) {
        cmd.brake = speed < 1.f ? 1.f : std::clamp(0.4f + speed * 0.1f, 0.f, 1.f);
    } else if (error >= 0.f) {
        // A little throttle holds speed against rolling drag; more when below target.
        cmd.throttle = std::clamp(0.1f + error * 0.35f, 0.f, 1.f);
    } else if (error < -0.2f) {
        cmd.brake = std::clamp(-error * 0.8f, 0.f, 1.f);
    }
    return cmd;
}

CarOnLane LaneFollower::report(float speed) const {
    CarOnLane c;
    c.carId = selfId_;
    c.lane = lane_;
    c.along = along_;
    c.speed = speed;
    c.nextLane = nextLane();
    c.claim = claim_;
    return c;
}

}  // namespace traffic
