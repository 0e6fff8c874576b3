#include "InputFixture.h"

using eng::Input;
using eng::Key;

namespace {

TEST_F(InputFixture, KeysTiltThePretendDeviceUntilASensorReports) {
    frame();
    EXPECT_EQ(Input::acceleration(), eng::Vec3(0, 0, -1));  // lying face up
    inject.pressKey(Key::RightArrow);
    frame(25);  // 0.5 s at 120 degrees a second reaches the 40 degree limit
    EXPECT_NEAR(Input::acceleration().x, std::sin(40 * eng::kDeg2Rad), 1e-4f);
    inject.releaseKey(Key::RightArrow);
    frame(25);
    EXPECT_NEAR(Input::acceleration().x, 0, 1e-4f);

    inject.setAcceleration({0.5f, 0.1f, -0.8f});
    inject.pressKey(Key::LeftArrow);
    frame(10);
    const eng::Vec3 a = Input::acceleration();
    EXPECT_NEAR(a.x, 0.5f, 1e-5f);
    EXPECT_NEAR(a.y, 0.1f, 1e-5f);
    EXPECT_NEAR(a.z, -0.8f, 1e-5f);
}

}  // namespace
