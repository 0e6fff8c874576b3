// The menu figure's poses: keys eased into each other, looping or held,
// cross-fades from wherever the joints are, props shown with their state,
// and the one-in-four phone call a moment after the menu opens.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Runtime.h"
#include "game/menu/ManAnimMenu.h"
#include "game/menu/PoseAnimation.h"

namespace {

using eng::GameObject;
using eng::Vec3;

float yawOf(const eng::Quat& q) {
    // Turns the forward axis by the rotation and measures its angle in the x-z plane: 0 along z,
    // 90 along x, within -180 to 180 degrees.
    const Vec3 f = q * eng::vec::forward;
    return std::atan2(f.x, f.z) * eng::kRad2Deg;
}

TEST(PoseSample, EasesBetweenKeysAndLoopsOrHolds) {
    // Two keys, yaw 0 at 0 s and yaw 90 at 1 s. The joint is null because Sample only computes a
    // rotation and moves nothing.
    JointTrack track{nullptr, {{0, {0, 0, 0}}, {1, {0, 90, 0}}}};
    // Easing follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, about 14 degrees where
    // a straight line would give 22.5. In a loop of length 2 the second half leads back to the
    // first key, so 1.5 s is 45, and 2.5 s wraps to 0.5 s. Without looping, times outside the keys
    // stay at the nearer end.
    const struct {
        float time;
        float length;
        bool loop;
        float yaw;
    } cases[] = {
        {0, 2, true, 0},     {0.5f, 2, true, 45},  {1, 2, true, 90},  {1.5f, 2, true, 45},  // back to the first key
        {2.5f, 2, true, 45}, {0.25f, 2, true, 90 * 0.15625f},                               // eased, not linear
        {1.5f, 1, false, 90}, {7, 1, false, 90},                                             // held at the last key
        {-1, 2, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(yawOf(PoseAnimation::Sample(track, c.time, c.length, c.loop)), c.yaw, 0.05f)
            << "t " << c.time << (c.loop ? " loop" : " hold");
}

class Figure : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Runtime::Batch batch;
        GameObject* root = GameObject::Create("Figure");
        arm = &GameObject::Create("Arm", root)->transform();
        phone = GameObject::Create("Phone", root);
        anim = root->AddComponent<PoseAnimation>();
        // Each state has a single key, so its pose is constant and a finished fade ends on exactly
        // 0, 90 or -60 degrees. The phone is listed with "phonelong" alone and must be hidden in
        // the other two.
        anim->states = {{"idle", 1, true, {{arm, {{0, {0, 0, 0}}}}}, {}},
                        {"phonelong", 1, true, {{arm, {{0, {0, 90, 0}}}}}, {phone}},
                        {"waiting", 1, true, {{arm, {{0, {0, -60, 0}}}}}, {}}};
        anim->initialState = "idle";
        idle = root->AddComponent<ManAnimMenu>();
    }
    void seconds(float s) { rt.runFrames(int(s * 60.f + 0.5f)); }
    eng::Runtime rt;
    eng::Transform* arm = nullptr;
    GameObject* phone = nullptr;
    PoseAnimation* anim = nullptr;
    ManAnimMenu* idle = nullptr;
};

TEST_F(Figure, CrossFadesFromWhereTheJointsAre) {
    seconds(0.1f);
    EXPECT_FALSE(phone->activeSelf()) << "the phone belongs to the call";
    anim->CrossFade("phonelong", 0.5f);
    EXPECT_TRUE(phone->activeSelf());
    // Halfway through the 0.5 s fade. The bounds are wide because the test asks only for a blend
    // of the two poses, not for a particular curve.
    seconds(0.25f);
    const float midway = yawOf(arm->localRotation());
    EXPECT_GT(midway, 20.f);
    EXPECT_LT(midway, 70.f);
    seconds(0.4f);
    EXPECT_NEAR(yawOf(arm->localRotation()), 90.f, 0.1f);
    anim->CrossFade("waiting", 0.03f);
    // Six frames, well past the 0.03 s fade, which starts from the 90 degrees the arm has just
    // reached.
    seconds(0.1f);
    EXPECT_NEAR(yawOf(arm->localRotation()), -60.f, 0.1f);
    EXPECT_FALSE(phone->activeSelf());
}

TEST_F(Figure, AnUnknownStateIsSaidAndChangesNothing) {
    eng::LogCapture log;
    anim->CrossFade("dancing", 0.1f);
    // No frame has run since the refused call, so this is the state the figure already had, and
    // the log must name the unknown one once.
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(log.count("dancing"), 1);
}

// The seed whose first roll of 0..3 is (or is not) the one.
std::uint64_t seedRolling(bool one) {
    // Has no upper limit and ends at the first seed that fits. The upper bound of range is
    // exclusive, so the roll is one of four values.
    for (std::uint64_t seed = 1;; ++seed) {
        eng::Random r(seed);
        if ((r.range(0, 4) == 1) == one) return seed;
    }
}

TEST(MenuFigureIdle, SometimesTakesAPhoneCallThenWaits) {
    for (bool lucky : {true, false}) {
        SCOPED_TRACE(lucky ? "the one menu in four" : "an ordinary menu");
        eng::Runtime rt;
        // Must come before the figure is created, so that the first number ManAnimMenu draws is
        // the one the seed was chosen for.
        eng::Random::global().setSeed(seedRolling(lucky));
        PoseAnimation* anim = nullptr;
        {
            eng::Runtime::Batch batch;
            GameObject* root = GameObject::Create("Figure");
            anim = root->AddComponent<PoseAnimation>();
            anim->states = {{"idle", 1, true, {}, {}}, {"phonelong", 1, true, {}, {}}, {"waiting", 1, true, {}, {}}};
            anim->initialState = "idle";
            root->AddComponent<ManAnimMenu>();
        }
        // Each call moves on from the last, so the four checks fall 0.1 s before and after
        // kPhoneAfter, then 0.1 s before and after kWaitingAfter.
        const auto at = [&](float s) {
            rt.runFrames(int(s * 60.f + 0.5f));
            return anim->currentState();
        };
        EXPECT_EQ(at(ManAnimMenu::kPhoneAfter - 0.1f), "idle");
        EXPECT_EQ(at(0.2f), lucky ? "phonelong" : "idle");
        EXPECT_EQ(at(ManAnimMenu::kWaitingAfter - ManAnimMenu::kPhoneAfter - 0.2f), lucky ? "phonelong" : "idle");
        EXPECT_EQ(at(0.2f), lucky ? "waiting" : "idle");
    }
}

}  // namespace
