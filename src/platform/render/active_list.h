#pragma once
// The enabled-and-active components of one kind, in the order they were enabled. Each drawn
// component joins in OnEnable and leaves in OnDisable, so the renderer never walks every object.
#include <algorithm>
#include <vector>

namespace gw {

template <class T>
class ActiveList {
 public:
  static const std::vector<T*>& Items() { return items(); }
  static void Add(T* c) { items().push_back(c); }
  static void Remove(T* c) { std::erase(items(), c); }

 private:
  static std::vector<T*>& items() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace gw
