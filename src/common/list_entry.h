#pragma once
// Entry `index` of a list filled in the scene. A list shorter than the game expects is a fault of
// the scene: it is logged and an empty entry (a null reference, an empty text) comes back.
#include <vector>

#include "platform/log.h"

namespace gw {

template <class T>
T ListEntry(const std::vector<T>& list, long index, const char* what) {
  if (index < 0 || index >= static_cast<long>(list.size())) {
    log::Error("{} has no entry {}", what, index);
    return T{};
  }
  return list[index];
}

}  // namespace gw
