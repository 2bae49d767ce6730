// A four-wheeled 1500 kg body driven through its wheel colliders on flat ground.
#include <array>
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/wheel_collider.h"

namespace gw::test {
namespace {

constexpr float kRadius = 0.4f;

class VehicleTest : public PhysicsTest {
 protected:
  GameObject* car = nullptr;
  Rigidbody* rb = nullptr;
  std::array<WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

  void SetUp() override {
    Ground(0, {2000, 1, 2000});
    car = Object("Car", {0, 1, 0});
    Box(car, {2, 1, 4});
    rb = Body(car, 1500);
    rb->SetCenterOfMass({0, -0.3f, 0});
    rb->drag = 0.3f;  // air and everything else that holds a vehicle back
    const Vector3 mounts[4] = {{-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = Object("Wheel" + std::to_string(i), car->transform().TransformPoint(mounts[i]), car);
      wheels[i] = w->AddComponent<WheelCollider>();
      wheels[i]->radius = kRadius;
    }
    Steps(100);  // settle on the springs
  }
  float ForwardSpeed() const { return glm::dot(rb->velocity(), car->transform().forward()); }
  void Drive(float torque) { wheels[2]->motorTorque = wheels[3]->motorTorque = torque; }
  float RollingRpm() const { return ForwardSpeed() / (2 * 3.14159265f * kRadius) * 60; }
};

TEST_F(VehicleTest, RestsOnItsSpringsAtTheTargetPosition) {
  for (WheelCollider* w : wheels) {
    EXPECT_TRUE(w->isGrounded());
    Vector3 hub;
    Quaternion turn;
    w->GetWorldPose(hub, turn);
    EXPECT_NEAR(hub.y, kRadius, 0.01f);  // the tyre touches the ground
    // Half the 0.3 m travel used: the mount sits 0.15 m above the hub.
    EXPECT_NEAR(w->transform()->position().y - hub.y, 0.15f, 0.01f);
  }
  EXPECT_LT(glm::length(rb->velocity()), 0.01f);
}

TEST_F(VehicleTest, AcceleratesToASteadySpeedWithWheelsRollingAtGroundSpeed) {
  Drive(1000);
  Steps(150);
  float early = ForwardSpeed();
  EXPECT_GT(early, 5);
  for (WheelCollider* w : wheels) EXPECT_NEAR(w->rpm(), RollingRpm(), 0.05f * RollingRpm());
  Steps(1000);
  float a = ForwardSpeed();
  Steps(250);
  float b = ForwardSpeed();
  // 5000 N of drive against drag and rolling resistance levels off near 10.5 m/s.
  EXPECT_GT(a, early);
  EXPECT_NEAR(b, a, 0.01f * a);
  EXPECT_NEAR(b, 10.5f, 0.5f);
  for (WheelCollider* w : wheels) EXPECT_NEAR(w->rpm(), RollingRpm(), 0.05f * RollingRpm());
  EXPECT_NEAR(car->transform().position().x, 0, 0.05f);  // straight ahead
}

TEST_F(VehicleTest, SteersTowardTheSteeringAngle) {
  Drive(1000);
  Steps(100);
  wheels[0]->steerAngle = wheels[1]->steerAngle = 15;
  Steps(150);
  float yaw = WrapAngle180(car->transform().eulerAngles().y);
  EXPECT_GT(yaw, 45);  // turned right, on a circle of about 10 m
  EXPECT_GT(car->transform().position().x, 2);
  Vector3 hub;
  Quaternion turn;
  wheels[0]->GetWorldPose(hub, turn);
  Vector3 heading = turn * vec::forward;
  EXPECT_NEAR(WrapAngle180(glm::degrees(std::atan2(heading.x, heading.z)) - yaw), 15, 0.5f);
}

TEST_F(VehicleTest, FullBrakeStopsWithinAPlausibleDistance) {
  Drive(1000);
  Steps(600);
  float speed = ForwardSpeed();
  ASSERT_GT(speed, 9);
  Drive(0);
  for (WheelCollider* w : wheels) w->brakeTorque = 3000;
  Vector3 start = car->transform().position();
  Steps(300);
  float distance = glm::length(car->transform().position() - start);
  // Sliding on grip 1 stops in about v² / 2g; drag shortens it.
  EXPECT_LT(distance, speed * speed / (2 * 9.81f) + 1);
  EXPECT_GT(distance, speed * speed / (2 * 9.81f) * 0.5f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  for (WheelCollider* w : wheels) EXPECT_LT(std::fabs(w->rpm()), 1);
}

TEST_F(VehicleTest, CoastsToAStandstillAndWakesToDriveAgain) {
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  Drive(1000);
  Steps(50);
  EXPECT_GT(ForwardSpeed(), 2);
  Drive(0);
  Steps(2000);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
}

TEST_F(VehicleTest, WheelsLeaveTheGroundWithTheBody) {
  car->transform().SetPosition({0, 5, 0});
  Steps(1);
  for (WheelCollider* w : wheels) EXPECT_FALSE(w->isGrounded());
  Steps(150);
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->isGrounded());
}

}  // namespace
}  // namespace gw::test
