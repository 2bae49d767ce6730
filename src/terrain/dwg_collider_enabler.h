#pragma once
// Sits on a brick or a bush. Depending on the level, the lowered bulldozer blade (layer 8) cuts
// it away, or a machine part on layer 9 blasts it off, outward from where that part touched.
// A knocked piece loses its tag and its collider at once, so it counts only once, and is gone
// a second later; bricks that rested on it alone come down (wall_support.h).
#include "platform/behaviour.h"
#include "platform/physics/rigidbody.h"
#include "platform/ref.h"
#include "platform/reflection.h"

namespace gw {

class DWGColliderEnabler : public Behaviour {
 public:
  static void Describe(Reflection<DWGColliderEnabler>& r);
  static constexpr int kBladeLayer = 8;
  static constexpr int kBreakerLayer = 9;

  Ref<Rigidbody> Rbody;  // not read: the piece's own body is looked up when needed

  void Start() override;
  void OnTriggerEnter(Collider* other) override;

 private:
  void Cut();
  void Blast(const Collider& other);
};

}  // namespace gw
