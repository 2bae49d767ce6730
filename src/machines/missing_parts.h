#pragma once
// A machine's scene parts that a step needs but the scene lacks: each is reported to the error
// log the first time a step misses it, and the step is skipped (every frame would flood the log).
#include <set>
#include <string>

#include "platform/game_object.h"

namespace gw {

class MissingParts {
 public:
  void Report(const GameObject& owner, const std::string& what);

 private:
  std::set<std::string> reported_;
};

// Child `index` of `parent`, or null when there is no parent or no such child.
GameObject* ChildAt(const Ref<GameObject>& parent, int index);

}  // namespace gw
