// Waiting routines (C++20 coroutines) driven by the frame loop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
struct Host : Behaviour {
    std::vector<long> frames;
    bool flag = false;
    int stage = 0;

    Routine waitOneFrame() {
        frames.push_back(Time::frameCount());
        co_await NextFrame{};
        frames.push_back(Time::frameCount());
    }
    Routine waitSeconds() {
        co_await WaitSeconds(1.0f);
        stage = 1;
    }
    Routine waitFlag() {
        co_await WaitUntil([this] { return flag; });
        stage = 2;
    }
    Routine child() {
        co_await NextFrame{};
        co_await NextFrame{};
        stage = 10;
    }
    Routine parent() {
        co_await child();
        stage += 1;
    }
    Routine forever() {
        for (;;) {
            ++stage;
            co_await NextFrame{};
        }
    }
    Routine throws() {
        co_await NextFrame{};
        throw std::runtime_error("bad");
    }
};

class Routines : public ::testing::Test {
protected:
    Runtime rt;
    Host* h = GameObject::Create("host")->AddComponent<Host>();
};
}  // namespace

TEST_F(Routines, NextFrameResumesExactlyOneFrameLater) {
    rt.step(0.02f);
    h->StartCoroutine(h->waitOneFrame());
    ASSERT_EQ(h->frames.size(), 1u);  // ran up to its first wait at once
    rt.step(0.02f);
    ASSERT_EQ(h->frames.size(), 1u);  // same frame it was started in: nothing yet
    rt.step(0.02f);
    ASSERT_EQ(h->frames.size(), 2u);
    EXPECT_EQ(h->frames[1], h->frames[0] + 1);
    EXPECT_EQ(rt.routineCount(), 0u);
}

TEST_F(Routines, ScaledSecondsAndConditions) {
    h->StartCoroutine(h->waitSeconds());
    rt.runFrames(45, 0.02f);
    EXPECT_EQ(h->stage, 0);
    rt.runFrames(10, 0.02f);
    EXPECT_EQ(h->stage, 1);
    h->StartCoroutine(h->waitFlag());
    rt.runFrames(5, 0.02f);
    EXPECT_EQ(h->stage, 1);
    h->flag = true;
    rt.step(0.02f);
    EXPECT_EQ(h->stage, 2);
}

TEST_F(Routines, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    h->StartCoroutine(h->parent());
    rt.runFrames(5, 0.02f);
    EXPECT_EQ(h->stage, 11);
}

TEST_F(Routines, StopWithObjectDeactivationAndDestroy) {
    h->StartCoroutine(h->forever());
    rt.runFrames(3, 0.02f);
    int before = h->stage;
    h->gameObject()->SetActive(false);
    rt.runFrames(3, 0.02f);
    EXPECT_EQ(h->stage, before);
    EXPECT_EQ(rt.routineCount(), 0u);
    h->gameObject()->SetActive(true);
    h->StartCoroutine(h->forever());
    Destroy(h->gameObject());
    rt.runFrames(3, 0.02f);  // the frame is freed with its owner, ASan watches
    EXPECT_EQ(rt.routineCount(), 0u);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    h->StartCoroutine(h->throws());
    EXPECT_NO_THROW(rt.runFrames(3, 0.02f));
    EXPECT_EQ(rt.routineCount(), 0u);
}
