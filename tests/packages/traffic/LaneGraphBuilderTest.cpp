#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "packages/traffic/LaneConnectivity.h"
#include "packages/traffic/LaneGraphBuilder.h"

namespace traffic {
namespace {

// A 3 x 3 grid of nodes 100 m apart, every edge two-way, plus a spur to a dead end.
RoadGraphInput gridWithSpur(bool lightsInMiddle) {
    RoadGraphInput in;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) in.nodes.push_back({{x * 100.f, 0, z * 100.f}, lightsInMiddle && x == 1 && z == 1});
    auto id = [](int x, int z) { return z * 3 + x; };
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) {
            if (x < 2) in.edges.push_back({id(x, z), id(x + 1, z)});
            if (z < 2) in.edges.push_back({id(x, z), id(x, z + 1)});
        }
    in.nodes.push_back({{300.f, 0, 100.f}});
    in.edges.push_back({id(2, 1), 9});
    return in;
}

TEST(LaneGraphBuilder, GridWithDeadEndIsStronglyConnectedAndEveryLaneGoesOn) {
    LaneGraph g = buildLaneGraph(gridWithSpur(true));
    ASSERT_GT(g.laneCount(), 0);
    EXPECT_TRUE(isStronglyConnected(g));
    for (const Lane& l : g.lanes()) {
        EXPECT_FALSE(l.next.empty());
        EXPECT_GE(l.points.size(), 2u);
        EXPECT_GT(l.length(), 0.5f);
    }
    int turnArounds = int(std::count_if(g.lanes().begin(), g.lanes().end(),
                                        [](const Lane& l) { return l.turn == TurnKind::TurnAround; }));
    EXPECT_EQ(turnArounds, 1);
}

TEST(LaneGraphBuilder, LanesKeepToTheRightOfTheirDirection) {
    RoadGraphInput in;
    in.nodes = {{{0, 0, 0}}, {{0, 0, 100}}};
    in.edges = {{0, 1}};
    in.edges[0].laneWidth = 4.f;
    LaneGraph g = buildLaneGraph(in);
    for (const Lane& l : g.lanes()) {
        if (l.isConnector()) continue;
        eng::Vec3 mid = g.pointAt(int(&l - g.lanes().data()), l.length() / 2);
        eng::Vec3 dir = g.directionAt(int(&l - g.lanes().data()), l.length() / 2);
        // Driving +z the right is +x; driving -z it is -x; half a lane from the centre line.
        EXPECT_NEAR(mid.x, dir.z > 0 ? 2.f : -2.f, 1e-3f);
    }
}

TEST(LaneGraphBuilder, OneWayDeadEndIsLeftOutWithOneLogLine) {
    RoadGraphInput in = gridWithSpur(false);
    in.nodes.push_back({{-100.f, 0, 0}});
    RoadEdge trap{0, 10};
    trap.lanesBackward = 0;  // a one-way street into nowhere
    in.edges.push_back(trap);
    eng::LogCapture log;
    LaneGraph g = buildLaneGraph(in);
    EXPECT_TRUE(isStronglyConnected(g));
    EXPECT_EQ(log.count("not reachable both ways"), 1);
    for (const Lane& l : g.lanes())
        for (const eng::Vec3& p : l.points) EXPECT_GT(p.x, -95.f);
}

TEST(LaneGraphBuilder, MalformedEdgesAreSkippedWithALogLine) {
    RoadGraphInput in = gridWithSpur(false);
    in.edges.push_back({0, 42});
    in.edges.push_back({3, 3});
    eng::LogCapture log;
    LaneGraph g = buildLaneGraph(in);
    EXPECT_EQ(log.count("malformed"), 2);
    EXPECT_TRUE(isStronglyConnected(g));
}

TEST(LaneGraphBuilder, EmptyInputGivesAnEmptyGraph) {
    eng::LogCapture log;
    LaneGraph g = buildLaneGraph({});
    EXPECT_EQ(g.laneCount(), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(g.nearest({0, 0, 0}, 100.f).has_value());
}

TEST(LaneGraphBuilder, JunctionControlFollowsDegreeAndLights) {
    LaneGraph g = buildLaneGraph(gridWithSpur(true));
    int lights = 0, priority = 0, plain = 0;
    for (const Junction& j : g.junctions()) {
        if (j.control == JunctionControl::TrafficLights) ++lights;
        if (j.control == JunctionControl::RightOfWay) ++priority;
        if (j.control == JunctionControl::Plain) ++plain;
    }
    EXPECT_EQ(lights, 1);     // the middle node
    EXPECT_EQ(priority, 4);   // the grid's edge midpoints, one of them meeting the spur
    EXPECT_EQ(plain, 5);      // four corners (degree 2) and the dead end
}

TEST(LaneGraphBuilder, CrossingPathsConflictOpposingStraightsDoNot) {
    LaneGraph g = buildLaneGraph(gridWithSpur(true));
    const Junction* middle = nullptr;
    for (const Junction& j : g.junctions())
        if (j.control == JunctionControl::TrafficLights) middle = &j;
    ASSERT_NE(middle, nullptr);
    std::vector<int> northSouth, eastWest;
    for (int c : middle->connectors) {
        const Lane& l = g.lane(c);
        if (l.turn != TurnKind::Straight) continue;
        eng::Vec3 d = g.directionAt(c, l.length() / 2);
        (std::abs(d.z) > std::abs(d.x) ? northSouth : eastWest).push_back(c);
    }
    ASSERT_EQ(northSouth.size(), 2u);
    ASSERT_EQ(eastWest.size(), 2u);
    EXPECT_FALSE(g.connectorsConflict(northSouth[0], northSouth[1]));
    EXPECT_TRUE(g.connectorsConflict(northSouth[0], eastWest[0]));
    EXPECT_NE(g.lane(northSouth[0]).signalPhase, g.lane(eastWest[0]).signalPhase);
}

}  // namespace
}  // namespace traffic
