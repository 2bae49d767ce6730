// Level 2's tyre bay as shipped: the worker pushes the new wheel from where he appears to where
// the bulldozer's missing wheel was, in less time than the wheel change gives him, and the wheel
// is handed to a carry point on that wheel's axle.
#include <gtest/gtest.h>

#include <functional>

#include "machines/object_movement.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "test_world.h"

namespace gw::test {
namespace {

// From the pushing worker showing up to the level's end (the wheel change's third step).
constexpr float kPushSeconds = 7.8f;

Transform* Tagged(Transform& root, const std::string& tag) {
  if (root.gameObject()->CompareTag(tag)) return &root;
  for (Transform* c : root.children())
    if (Transform* t = Tagged(*c, tag)) return t;
  return nullptr;
}

TEST(WheelChangeBay, TheWorkerBringsTheWheelToTheMissingWheelsAxleInTime) {
  TestWorld w;
  std::string error;
  GameObject* holder = w.BuildPlayScene(2, &error);
  ASSERT_NE(nullptr, holder) << error;
  Transform* bay = holder->transform().Find("Levels/Level2/Bay");
  ASSERT_NE(nullptr, bay);
  Transform* man = bay->Find("PushingWheelMan");
  Transform* fit = bay->Find("WheelFit");
  Transform* reset = bay->Find("ResetPos");
  ASSERT_TRUE(man && fit && reset);
  auto* walk = man->gameObject()->GetComponent<ObjectMovement>();
  ASSERT_NE(nullptr, walk);
  ASSERT_TRUE(walk->targetPos) << "the worker has somewhere to go";
  ASSERT_NE(nullptr, man->Find("NewTyre")) << "and a wheel to push";

  const float way = glm::distance(man->position(), walk->targetPos->transform().position());
  EXPECT_GT(way, 2.0f) << "a walk one can see";
  EXPECT_LT(way / walk->speed, kPushSeconds - 1.0f) << "arrives with time to spare";

  // The bulldozer is set down at ResetPos; its hidden wheel is the one tagged "wheel_bL".
  GameObject* dozer = SceneLoader::PrefabTemplate("bulldozer", &error);
  ASSERT_NE(nullptr, dozer) << error;
  Transform* hidden = Tagged(dozer->transform(), "wheel_bL");
  ASSERT_NE(nullptr, hidden);
  const Vector3 offset = dozer->transform().InverseTransformPoint(hidden->position());
  const Vector3 wheelThere = reset->position() + reset->rotation() * offset;
  Vector3 apart = fit->position() - wheelThere;
  EXPECT_LT(glm::length(Vector3(apart.x, 0, apart.z)), 0.3f) << "on the missing wheel's place";
  EXPECT_LT(std::abs(apart.y), 0.5f) << "at the wheel's height, give or take the springs";
  const Vector3 axle = reset->rotation() * (glm::inverse(dozer->transform().rotation()) * hidden->right());
  EXPECT_GT(std::abs(glm::dot(axle, fit->right())), 0.99f) << "turned onto its axle";
  Engine::Get().DestroyImmediate(holder);
}

}  // namespace
}  // namespace gw::test
