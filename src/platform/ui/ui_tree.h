#pragma once
// The UI as the pointer and the painter see it: every active object under the active canvases,
// laid out, in drawing order (canvases by sortOrder, each tree parent before children).
#include <vector>

#include "platform/math.h"
#include "platform/ui/ui_rect.h"

namespace gw {

class Behaviour;
class GameObject;

struct UiNode {
  GameObject* object;
  UiLayout layout;
};

class UiTree {
 public:
  static std::vector<UiNode> Collect();
  // The pointer target a press at `p` reaches: the topmost node that stops pointers decides, and
  // its nearest pointer target at or above it answers. Null when that target is not
  // interactable, or when nothing there takes pointers.
  static Behaviour* TargetAt(const std::vector<UiNode>& nodes, const Vector2& p);
};

}  // namespace gw
