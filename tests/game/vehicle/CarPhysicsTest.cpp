// The car adapter: driver inputs, speed readings and the best speed, the
// speed cap on a straight, body physics states, the damage event, the ram
// rule for loose props, and the painted body texture.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/io/ImageCodec.h"
#include "engine/physics/Collision.h"
#include "game/vehicle/CarInfoInGame.h"
#include "game/vehicle/CarPhysics.h"
#include "packages/vehicle/CarController.h"
#include "tests/game/vehicle/PoliceCarFixture.h"

namespace vehicle_test {
namespace {

using CarPhysicsTest = PoliceCarFixture;

TEST_F(CarPhysicsTest, InputMotorSplitsThrottleAndBrake) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float force, throttle, brake; };
    const Case cases[] = {{1, 1, 0}, {-1, -1, 1}, {0.5f, 0.5f, 0}, {-0.3f, -0.3f, 0.3f}, {0, 0, 0}, {nan, 0, 0}};
    for (const Case& c : cases) {
        car->InputMotor(c.force);
        EXPECT_FLOAT_EQ(car->vehicleController->throttleInput, c.throttle) << c.force;
        EXPECT_FLOAT_EQ(car->vehicleController->brakeInput, c.brake) << c.force;
    }
    struct Clamp { float in, steer, handbrake; };
    const Clamp clamps[] = {{2, 1, 1}, {-3, -1, 0}, {0.25f, 0.25f, 0.25f}, {nan, 0, 0}};
    for (const Clamp& c : clamps) {
        car->InputSteer(c.in);
        car->InputBreak(c.in);
        EXPECT_FLOAT_EQ(car->vehicleController->steerInput, c.steer) << c.in;
        EXPECT_FLOAT_EQ(car->vehicleController->handbrakeInput, c.handbrake) << c.in;
    }
}

TEST_F(CarPhysicsTest, SpeedSpeed01AndBestSpeedRules) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    struct Case { float velocity; int missionStep; float best, speed01, bestAfter; };
    const Case cases[] = {
        {-5, 0, 0, 5.f / 30, 0},  // reversing never raises the best speed
        {31, 0, 0, 1, 31},        // free driving records it
        {31, 2, 10, 1, 10},       // a mission does not
        {12, 0, 20, 12.f / 30, 20},
    };
    eng::Rigidbody* rb = car->thisRigidbody.get();
    for (const Case& c : cases) {
        Config::MissionStep = c.missionStep;
        Config::MaxSpeed = c.best;
        rb->setUseGravity(false);
        rb->setDrag(0);
        rb->setVelocity(car->transform().forward() * c.velocity);
        rb->setAngularVelocity(eng::vec::zero);
        rt.step(0.f);  // Update without a physics step
        EXPECT_NEAR(car->Speed, c.velocity, 1e-3f);
        EXPECT_NEAR(car->Speed01, c.speed01, 1e-4f);
        EXPECT_NEAR(Config::MaxSpeed, c.bestAfter, 1e-3f);
    }
}

TEST_F(CarPhysicsTest, SpeedCapOf80HoldsTheCarAt22MetresPerSecond) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    EXPECT_FLOAT_EQ(car->GetMaxspeed(), car->GetRealMaxspeed());  // at creation the cap is the top speed
    car->SetMaxspeed(80);
    EXPECT_FLOAT_EQ(car->GetMaxspeed(), 80);
    car->InputMotor(1);
    seconds(14);
    EXPECT_NEAR(car->Speed, 80 / 3.6f, 0.25f);
    EXPECT_NEAR(car->Speed * Config::SpeedAdjust, 89, 1.5f);  // what the dashboard shows
    seconds(3);
    EXPECT_NEAR(car->Speed, 80 / 3.6f, 0.25f);
    // Above the cap the velocity is scaled straight down to it.
    car->thisRigidbody->setVelocity(car->transform().forward() * 40.f);
    steps(1);
    EXPECT_LT(glm::length(car->thisRigidbody->velocity()), 80 / 3.6f + 0.25f);
    // Refused values keep the cap.
    car->SetMaxspeed(std::numeric_limits<float>::quiet_NaN());
    car->SetMaxspeed(-1);
    EXPECT_FLOAT_EQ(car->GetMaxspeed(), 80);
}

TEST_F(CarPhysicsTest, HandlingPresetFollowsDriftMode) {
    flatGround();
    struct Case { bool drift; vehicle::HandlingPreset preset; bool counterSteer, flame; float rollScale; };
    const Case cases[] = {{false, vehicle::HandlingPreset::Normal, false, false, 1},
                          {true, vehicle::HandlingPreset::Drift, true, true, 1 / 1.5f}};
    const vehicle::CarController defaults;
    float x = 0;
    for (const Case& c : cases) {
        Config::MODE_DRIFT = c.drift;
        CarPhysics* car = spawnCar({x, 0.3f, 0});
        ASSERT_TRUE(car);
        vehicle::CarController* v = car->vehicleController.get();
        EXPECT_EQ(v->preset(), c.preset);
        EXPECT_EQ(v->counterSteering, c.counterSteer);
        EXPECT_EQ(v->exhaustFlame, c.flame);
        EXPECT_FLOAT_EQ(v->antiRollFront, defaults.antiRollFront * c.rollScale);
        EXPECT_FLOAT_EQ(v->antiRollRear, defaults.antiRollRear * c.rollScale);
        // The flame shows on up-shifts only when it is switched on.
        car->InputMotor(1);
        int flames = 0;
        for (int i = 0; i < 350; ++i) {
            steps(1);
            flames = std::max(flames, v->effects.exhaustFlame->particleCount());
        }
        EXPECT_GT(v->powertrain.gear(), 1);
        EXPECT_EQ(flames > 0, c.flame) << c.drift;
        x += 60;
    }
}

TEST_F(CarPhysicsTest, BodyPhysicsStates) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    eng::Rigidbody* rb = car->thisRigidbody.get();
    car->AddInertie(true);
    EXPECT_FLOAT_EQ(rb->drag(), 0.2f);
    car->AddInertie(false);
    EXPECT_FLOAT_EQ(rb->drag(), 0.05f);
    car->FailedWater();
    EXPECT_FALSE(rb->useGravity());
    EXPECT_FLOAT_EQ(rb->drag(), 5);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.8f);
    EXPECT_EQ(Config::failedExplication, "不要掉进水里 !");
    car->ResetPhysics();
    EXPECT_TRUE(rb->useGravity());
    EXPECT_FLOAT_EQ(rb->drag(), 0.05f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.5f);
}

TEST_F(CarPhysicsTest, SinkingCarGoesDownSlowly) {
    CarPhysics* car = spawnCar({0, 50, 0});  // no ground: it floats once gravity is off
    ASSERT_TRUE(car);
    car->FailedWater();
    car->thisRigidbody->setVelocity(eng::vec::zero);
    // The centre of mass, not the origin: the car tumbles about it.
    const float y0 = car->thisRigidbody->worldCenterOfMass().y;
    seconds(2);
    const float vy = car->thisRigidbody->velocity().y;
    EXPECT_LT(car->thisRigidbody->worldCenterOfMass().y, y0 - 0.05f);
    EXPECT_LT(vy, 0.f);
    EXPECT_GT(vy, -1.f);  // drag 5 against 1 m/s²: a slow sink, not a fall
}

TEST_F(CarPhysicsTest, DamageEventCallsSubscribersInOrderUntilTheyLeave) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    car->NewCarDamage();  // nobody listens: nothing happens
    std::vector<std::string> calls;
    const int a = car->GetCarDamageFunc.add([&] { calls.push_back("a"); });
    car->GetCarDamageFunc.add([&] { calls.push_back("b"); });
    car->NewCarDamage();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    car->GetCarDamageFunc.remove(a);
    calls.clear();
    car->NewCarDamage();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(CarPhysicsTest, CrashIntoAWallRaisesDamageOnceSoftTouchNever) {
    flatGround();
    struct Case { float speed; int expected; };
    const Case cases[] = {{12, 1}, {1.5f, 0}};
    float x = 0;
    for (const Case& c : cases) {
        eng::GameObject* wall = eng::GameObject::Create("Wall");
        wall->transform().setPosition({x, 1, 12});
        wall->AddComponent<eng::BoxCollider>()->setSize({8, 2, 1});
        CarPhysics* car = spawnCar({x, 0.3f, 0});
        ASSERT_TRUE(car);
        int damage = 0;
        car->GetCarDamageFunc.add([&] { ++damage; });
        car->thisRigidbody->setVelocity({0, 0, c.speed});
        seconds(c.speed > 5 ? 2 : 7);
        EXPECT_EQ(damage, c.expected) << c.speed;
        x += 40;
    }
}

TEST_F(CarPhysicsTest, RammingALooseKinematicPropFreesItAndKeepsTheCarsMotion) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    eng::GameObject* prop = eng::GameObject::Create("Bin");
    prop->tag = "RigidKine";
    prop->transform().setPosition({0, 0.6f, 8});
    prop->AddComponent<eng::BoxCollider>()->setSize({0.8f, 1.2f, 0.8f});
    auto* rb = prop->AddComponent<eng::Rigidbody>();
    rb->setMass(20);
    rb->setKinematic(true);
    car->thisRigidbody->setVelocity({0, 0, 12});
    seconds(1.5f);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_GT(car->Speed, 9.f);  // barely slowed by the hit
    EXPECT_GT(prop->transform().position().z, 9.f);
}

}  // namespace
}  // namespace vehicle_test

namespace vehicle_test {
namespace {

// The painted body texture from the data folder, and every way it can be wrong.
class PaintedTextureTest : public PoliceCarFixture {
protected:
    PaintedTextureTest() {
        dir = std::filesystem::temp_directory_path() / ("paint-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::DataFolder::setOverride(dir);
    }
    ~PaintedTextureTest() override {
        eng::DataFolder::reset();
        std::filesystem::remove_all(dir);
    }
    static std::vector<std::uint8_t> jpeg() {
        eng::Image img(16, 16, 3);
        for (auto& p : img.pixels) p = 200;
        return eng::encodeJpeg(img, 80);
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::filesystem::path dir;
};

TEST_F(PaintedTextureTest, PaintComesFromTheDataFolderOnlyWhenItIsSound) {
    flatGround();
    auto good = jpeg();
    auto cut = std::vector<std::uint8_t>(good.begin(), good.begin() + long(good.size() / 2));
    struct Case { std::string id; std::vector<std::uint8_t> file; bool painted; bool movedAside; };
    const Case cases[] = {
        {"Car1", good, true, false},
        {"Car1", cut, false, true},                          // damaged: factory paint, file kept aside
        {"Car1", {'n', 'o', 't', ' ', 'j', 'p', 'g'}, false, true},
        {"", good, false, false},                            // no identity: no file at all
        {"../Car1", good, false, false},                     // never outside the data folder
        {"sub/Car1", good, false, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        CarPhysics* car = spawnCar();  // dressed at its first frame: no file yet, factory paint
        ASSERT_TRUE(car);
        write("Car1.jpg", c.file);
        write(".jpg", c.file);
        CarInfoInGame* info = car->GetComponent<CarInfoInGame>();
        info->ID = c.id;
        car->SetMainTexture();
        const auto shown = info->BodyRenderer->sharedMaterials()[std::size_t(info->matIndex)]->mainTexture;
        ASSERT_TRUE(shown);
        // The painted picture is 16 pixels wide; the factory livery is not.
        EXPECT_EQ(shown->width() == 16, c.painted) << "'" << c.id << "'";
        bool aside = false;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            aside |= e.path().filename().string().starts_with("Car1.jpg.damaged");
        EXPECT_EQ(aside, c.movedAside) << "'" << c.id << "'";
        eng::Destroy(car->gameObject());
        steps(1);
    }
}

}  // namespace
}  // namespace vehicle_test
