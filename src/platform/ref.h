#pragma once
// A non-owning reference to an engine object (a GameObject, its Transform or a component).
// It reads as null once the object has been destroyed, the way scene references do in game code.
#include <cstddef>
#include <memory>

namespace gw {

class GameObject;
class Transform;
class Behaviour;

// Objects that can die report it through this flag; Ref checks it alongside the weak pointer so
// an object destroyed but not yet freed already reads as gone.
struct Lifetime {
  bool destroyed = false;
};

std::shared_ptr<GameObject> SharedOf(GameObject* go);
std::shared_ptr<Transform> SharedOf(Transform* t);
std::shared_ptr<Behaviour> SharedOf(Behaviour* b);
bool IsDestroyed(const GameObject* go);
bool IsDestroyed(const Transform* t);
bool IsDestroyed(const Behaviour* b);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : weak_(p), raw_(p.get()) {}
  Ref(T* p) {
    if (p) *this = Ref(SharedFor(p));
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (!raw_ || weak_.expired() || IsDestroyed(raw_)) return nullptr;
    return raw_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  static std::shared_ptr<T> SharedFor(T* p) {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      return std::static_pointer_cast<T>(SharedOf(static_cast<Behaviour*>(p)));
    } else {
      return SharedOf(p);
    }
  }
  std::weak_ptr<T> weak_;
  T* raw_ = nullptr;
};

}  // namespace gw
