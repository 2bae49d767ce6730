/*
 * Logs a missing part once for each MissingParts object and text, and looks up children with the
 * index checked first.
 */
#include "machines/missing_parts.h"

#include "platform/log.h"

namespace gw {

void MissingParts::Report(const GameObject& owner, const std::string& what) {
  // insert gives true in second only when the text is new to the set.
  if (reported_.insert(what).second) log::Error("{}: no {}: step skipped", owner.path(), what);
}

GameObject* ChildAt(const Ref<GameObject>& parent, int index) {
  if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
  return parent->transform().GetChild(index)->gameObject();
}

}  // namespace gw
