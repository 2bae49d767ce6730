#include <gtest/gtest.h>

#include "level/spinner.h"
#include "platform/time.h"
#include "test_world.h"

namespace gw::test {
namespace {

struct SpinCase {
  Vector3 spin;
  float timeScale;
  double seconds;
  Vector3 expectedAngles;  // the turn reached, as Euler angles
};

TEST(SI_Spinner, TurnsAtItsRateOfScaledTime) {
  const SpinCase cases[] = {
      {{0, 90, 0}, 1, 1, {0, 90, 0}},     // a quarter turn a second
      {{0, 90, 0}, 1, 3, {0, 270, 0}},
      {{0, 90, 0}, 0.5f, 2, {0, 90, 0}},  // half speed time: a quarter turn in two seconds
      {{0, 90, 0}, 0, 2, {0, 0, 0}},
      {{90, 0, 0}, 1, 1.5, {135, 0, 0}},  // pitch carries on past straight down
      {{0, 0, -45}, 1, 1, {0, 0, -45}},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spin.x << "," << c.spin.y << "," << c.spin.z << " scale " << c.timeScale);
    TestWorld w;
    GameObject* wheel = w.Create("Wheel");
    auto* spinner = wheel->AddComponent<SI_Spinner>();
    spinner->m_spin = c.spin;
    w.Frames(1);  // starts; the first turn comes with the next frame
    Quaternion before = wheel->transform().localRotation;
    Time::timeScale = c.timeScale;
    w.Seconds(c.seconds);
    Quaternion expected = before * QuatFromEuler(c.expectedAngles);
    EXPECT_GT(std::abs(glm::dot(expected, wheel->transform().localRotation)), 0.999999f);
  }
}

}  // namespace
}  // namespace gw::test
