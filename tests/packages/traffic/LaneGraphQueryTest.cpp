#include <gtest/gtest.h>

#include <cmath>

#include "packages/traffic/LaneConnectivity.h"
#include "packages/traffic/LaneGraph.h"

namespace traffic {
namespace {

TEST(StronglyConnectedComponents, CountsComponents) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> adjacency;
        int components;
    };
    const Case cases[] = {
        {"cycle", {{1}, {2}, {0}}, 1},
        {"chain", {{1}, {2}, {}}, 3},
        {"two cycles joined one way", {{1}, {0, 2}, {3}, {2}}, 2},
        {"self loop and isolated", {{0}, {}}, 2},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        int count = -1;
        auto comp = stronglyConnectedComponents(c.adjacency, count);
        EXPECT_EQ(count, c.components) << c.name;
        EXPECT_EQ(comp.size(), c.adjacency.size()) << c.name;
    }
}

TEST(StronglyConnectedComponents, DeepChainDoesNotRecurse) {
    std::vector<std::vector<int>> ring(200000);
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = {int((i + 1) % ring.size())};
    int count = 0;
    stronglyConnectedComponents(ring, count);
    EXPECT_EQ(count, 1);
}

LaneGraph twoParallelLanes() {
    LaneGraph g;
    g.addLane({{0, 0, 0}, {0, 0, 100}}, 10);
    g.addLane({{10, 0, 100}, {10, 0, 0}}, 10);
    g.connect(0, 1);
    g.connect(1, 0);
    g.finalize();
    return g;
}

TEST(LaneGraph, NearestFindsTheClosestLanePointOrNothing) {
    LaneGraph g = twoParallelLanes();
    struct Case {
        eng::Vec3 query;
        float maxDistance;
        int lane;
        float along;
    };
    const Case cases[] = {
        {{2, 5, 40}, 20, 0, 40},
        {{8, 0, 30}, 20, 1, 70},
        {{-3, 0, 120}, 30, 0, 100},
        {{50, 0, 50}, 20, -1, 0},
    };
    for (const Case& c : cases) {
        auto hit = g.nearest(c.query, c.maxDistance);
        if (c.lane < 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->lane, c.lane);
        EXPECT_NEAR(hit->along, c.along, 1e-3f);
    }
}

TEST(LaneGraph, LightPhasesAlternateWithAllRedBetween) {
    LaneGraph g;
    Junction j;
    j.control = JunctionControl::TrafficLights;
    j.greenSeconds = 10;
    j.clearanceSeconds = 2;
    int jid = g.addJunction(j);
    int a = g.addLane({{0, 0, 0}, {0, 0, 10}}, 10);
    int b = g.addLane({{0, 0, 0}, {10, 0, 0}}, 10);
    g.assignToJunction(a, jid, 0, false);
    g.assignToJunction(b, jid, 1, false);
    g.finalize();
    struct Case {
        float time;
        SignalState phase0, phase1;
    };
    const Case cases[] = {
        {0.f, SignalState::Green, SignalState::Red},   {9.9f, SignalState::Green, SignalState::Red},
        {11.f, SignalState::Red, SignalState::Red},    {12.f, SignalState::Red, SignalState::Green},
        {23.f, SignalState::Red, SignalState::Red},    {24.f, SignalState::Green, SignalState::Red},
        {-1.f, SignalState::Red, SignalState::Red},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.signalFor(a, c.time), c.phase0) << c.time;
        EXPECT_EQ(g.signalFor(b, c.time), c.phase1) << c.time;
        EXPECT_EQ(g.phaseSignal(jid, 1, c.time), c.phase1) << c.time;
    }
    EXPECT_EQ(g.phaseSignal(jid + 5, 0, 0.f), SignalState::NoSignal);
    EXPECT_EQ(g.phaseSignal(jid, 0, std::nanf("")), SignalState::Red);
}

}  // namespace
}  // namespace traffic
