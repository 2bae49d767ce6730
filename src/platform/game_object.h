/*
 * Declares the scene object, which owns its transform as a member and its components through
 * shared pointers. Both forms of AddComponent end in Attach, which registers the component and may
 * run its first callbacks before returning. The typed lookups walk the components in the order
 * they were attached and skip those marked destroyed, since a marked component can still be in the
 * list.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace gw {

class Engine;

// Must be owned by a shared_ptr, as SharedOf turns raw pointers back into owners through
// shared_from_this.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  int layer = 0;

  // Tag searches go through the engine's per-tag index, so the tag changes only through SetTag.
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  // Full path from the scene root, e.g. "/Canvas/PausePanel".
  std::string path() const;

  template <class T>
  T* AddComponent() {
    auto c = std::make_shared<T>();
    T* raw = c.get();
    // Attach may already run Awake and OnEnable, so values set through the returned pointer come
    // too late for those.
    Attach(std::move(c), &TypeOf<T>());
    return raw;
  }
  Behaviour* AddComponent(const TypeInfo& type);
  // T may be a base class or interface, since the match is a dynamic_cast; the first attached
  // match wins.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->life_.destroyed) return t;
    return nullptr;
  }
  Behaviour* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive, true);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive, false);
    return all;
  }
  // The search begins with this object itself and looks at inactive ancestors too.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Behaviour>>& components() const { return components_; }

  bool destroyed() const { return life_.destroyed; }
  bool survivesSceneLoad() const { return survivesSceneLoad_; }

  // Active objects only.
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindObjectsWithTag(const std::string& tag);
  // By absolute path ("/A/B") or, without a leading slash, the first active object of that name.
  static GameObject* Find(const std::string& pathOrName);

 private:
  friend class Engine;
  friend class Transform;
  friend class Behaviour;
  friend bool IsDestroyed(const GameObject* go);
  friend bool IsDestroyed(const Transform* t);
  explicit GameObject(Engine* engine, std::string objectName);

  template <class T>
  static const TypeInfo& TypeOf();
  void Attach(std::shared_ptr<Behaviour> c, const TypeInfo* type);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive object ends the whole branch, because nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy()) return;
    // Depth first: the object's own components come before those of its children.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->life_.destroyed) {
        out.push_back(t);
        if (firstOnly) return;
      }
    for (Transform* child : transform_.children()) {
      child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
      // Relies on out being empty at the outermost call; otherwise the first child would end the
      // search.
      if (firstOnly && !out.empty()) return;
    }
  }
  // Delivers creation/enable (or disable) to this subtree after its active-in-hierarchy state flipped.
  void PropagateActivation(bool nowActive);

  Engine* engine_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::shared_ptr<Behaviour>> components_;
  // The object's own switch; activeInHierarchy also needs each ancestor's switch to be on.
  bool activeSelf_ = true;
  bool survivesSceneLoad_ = false;
  bool destroyQueued_ = false;
  Lifetime life_;
  unsigned id_ = 0;
};

// Defined here because the body needs GameObject to be complete, which it is not yet in
// behaviour.h.
template <class T>
T* Behaviour::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace gw

#include "platform/reflection.h"

namespace gw {
template <class T>
const TypeInfo& GameObject::TypeOf() {
  return TypeRegistry::Of<T>();
}
}  // namespace gw
