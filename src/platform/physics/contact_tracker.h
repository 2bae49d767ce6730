#pragma once
// Turns the touching pairs found after each step into trigger enter / stay / exit and collision
// enter reports. A pair is reported to the components of each collider's object and, when the
// collider rides on a body held by another object, to that object's components too; only to
// components that are enabled and active. Reports go out in a fixed order (pairs by join order of
// their colliders; for each pair first its own side, then the other's). A collider that leaves the
// world (disabled, destroyed, switched off) ends its pairs without an exit report.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collision.h"

namespace gw {

class Behaviour;
namespace bullet {
struct Touch;
}

class ContactTracker {
 public:
  void Update(const std::vector<bullet::Touch>& touches);
  void Forget(const Collider* c);

 private:
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Pair {
    uint64_t first, second;  // join serials, first < second
    Collider* a;
    Collider* b;
    bool trigger;
  };
  struct Report {
    Kind kind;
    std::shared_ptr<Behaviour> a, b;  // kept alive while the reports go out
    Collision forA, forB;
  };
  void Deliver(const Report& r);

  std::vector<Pair> pairs_;  // sorted by (first, second)
};

}  // namespace gw
