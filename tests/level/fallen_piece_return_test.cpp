// A stone or road blocker pressed through the ground is put back where the level placed it, at
// rest; one that has only dropped a little stays where it is.
#include "level/fallen_piece_return.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "test_world.h"

namespace gw::test {
namespace {

class FallenPiece : public testing::Test {
 protected:
  void SetUp() override {
    piece = w.Create("Blocker");
    piece->transform().SetPosition(start);
    piece->transform().SetLocalEulerAngles({0, 30, 0});
    body = piece->AddComponent<Rigidbody>();
    piece->AddComponent<BoxCollider>();
    piece->AddComponent<FallenPieceReturn>();
    w.Frames(1);
  }
  const Vector3 start{3, 2, -4};
  TestWorld w;
  GameObject* piece = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(FallenPiece, OneFarBelowItsStartIsPutBackAtRest) {
  const Quaternion placed = piece->transform().rotation();
  piece->transform().SetPosition(start + Vector3(8, -40, 2));
  piece->transform().SetLocalEulerAngles({70, 0, 10});
  body->SetVelocity({0, -30, 0});
  w.Frames(2);
  EXPECT_LT(glm::distance(start, piece->transform().position()), 0.1f);
  EXPECT_GT(std::abs(glm::dot(placed, piece->transform().rotation())), 0.9999f);
  EXPECT_LT(glm::length(body->velocity()), 1.0f) << "not still falling at 30 m/s";
}

TEST_F(FallenPiece, OneThatHasDroppedLessThanTheLimitStaysWhereItIs) {
  const Vector3 lower = start + Vector3(1, -4.5f, 0);
  body->isKinematic = true;  // held there, so only the return could move it
  piece->transform().SetPosition(lower);
  w.Frames(2);
  EXPECT_LT(glm::distance(lower, piece->transform().position()), 1e-4f);
}

}  // namespace
}  // namespace gw::test
