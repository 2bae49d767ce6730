/*
 * Keeps objects and their components in step with the active flags. A component gets Awake once,
 * when its object is first active in the hierarchy, then OnEnable and OnDisable as that state
 * flips; SetActive and Attach both drive this and pass newly enabled components to the engine's
 * start queue. Tag searches read the engine's index, so SetTag updates that index along with the
 * object's own tag.
 */
#include "platform/game_object.h"

#include <spdlog/spdlog.h>

#include "platform/engine.h"

namespace gw {

GameObject::GameObject(Engine* engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return !life_.destroyed;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || life_.destroyed) return;
  // Under an inactive parent both readings are false, so only the flag changes and the callbacks
  // wait until the parent is switched on.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  if (nowActive) {
    // Creation and enable of each component in order, then the children that are active themselves.
    for (size_t i = 0; i < components_.size(); ++i) {
      // The index loop rereads the size because Awake or OnEnable may add components and
      // reallocate the vector.
      Behaviour* c = components_[i].get();
      if (c->life_.destroyed) continue;
      if (!c->awoken_) {
        // Set before the call, so that an activation triggered from inside Awake cannot run it
        // again.
        c->awoken_ = true;
        c->Awake();
        if (!activeInHierarchy()) return;  // Awake switched us off again
      }
      if (c->enabled_ && !c->live_ && !c->life_.destroyed) {
        c->live_ = true;
        c->OnEnable();
        // Switching off and on before the start step must not queue the component twice.
        if (!c->started_ && !c->startQueued_) {
          c->startQueued_ = true;
          engine_->QueueStart(c);
        }
        if (!activeInHierarchy()) return;
      }
    }
    // A copy, since the callbacks may reparent or add children.
    auto kids = transform_.children();
    for (Transform* child : kids) {
      GameObject* go = child->gameObject();
      if (go->activeSelf_ && !go->life_.destroyed && activeInHierarchy()) go->PropagateActivation(true);
    }
  } else {
    for (auto& c : components_) {
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      // Switching the object off ends its routines; disabling only the component does not.
      c->StopAllRoutines();
    }
    auto kids = transform_.children();
    for (Transform* child : kids) {
      GameObject* go = child->gameObject();
      // A child that is off itself was already inactive, with nothing below it left to disable.
      if (go->activeSelf_) go->PropagateActivation(false);
    }
  }
}

std::string GameObject::path() const {
  std::string p;
  for (const Transform* t = &transform_; t; t = t->parent()) p = "/" + t->gameObject()->name + p;
  return p;
}

void GameObject::Attach(std::shared_ptr<Behaviour> c, const TypeInfo* type) {
  Behaviour* raw = c.get();
  raw->gameObject_ = this;
  raw->type_ = type;
  components_.push_back(std::move(c));
  engine_->RegisterComponent(raw);
  if (activeInHierarchy()) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component, or switched the object off.
    if (raw->enabled_ && activeInHierarchy() && !raw->life_.destroyed) {
      raw->live_ = true;
      raw->OnEnable();
      raw->startQueued_ = true;
      engine_->QueueStart(raw);
    }
  }
}

Behaviour* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  auto c = type.create();
  Behaviour* raw = c.get();
  Attach(std::move(c), &type);
  return raw;
}

Behaviour* GameObject::GetComponent(const TypeInfo& type) const {
  // Matches the exact registered type by address; unlike the template overload, it does not find
  // derived types.
  for (auto& c : components_)
    if (&c->type() == &type && !c->life_.destroyed) return c.get();
  return nullptr;
}

void GameObject::SetTag(const std::string& value) {
  if (value == tag_) return;
  // Runs while tag_ still holds the old value.
  if (!life_.destroyed) engine_->Retag(this, value);
  tag_ = value;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
  for (GameObject* go : Engine::Get().Tagged(t))
    if (!go->life_.destroyed && go->activeInHierarchy()) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindObjectsWithTag(const std::string& t) {
  std::vector<GameObject*> out;
  for (GameObject* go : Engine::Get().Tagged(t))
    if (!go->life_.destroyed && go->activeInHierarchy()) out.push_back(go);
  return out;
}

GameObject* GameObject::Find(const std::string& pathOrName) {
  Engine& e = Engine::Get();
  // "/A/B/C" splits into first "A" and tail "B/C". Root names may repeat, so a root without the
  // tail does not end the search.
  if (!pathOrName.empty() && pathOrName[0] == '/') {
    std::string rest = pathOrName.substr(1);
    std::string first = rest.substr(0, rest.find('/'));
    std::string tail = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
    for (GameObject* root : e.rootObjects())
      if (root->name == first)
        if (Transform* t = root->transform().Find(tail)) return t->gameObject();
    return nullptr;
  }
  for (GameObject* go : e.objects())
    if (go->name == pathOrName && go->activeInHierarchy()) return go;
  return nullptr;
}

std::shared_ptr<GameObject> SharedOf(GameObject* go) { return go ? go->shared_from_this() : nullptr; }
std::shared_ptr<Transform> SharedOf(Transform* t) {
  if (!t) return nullptr;
  // The transform is a member of its object, so this pointer shares the object's ownership and
  // keeps the whole object alive.
  return std::shared_ptr<Transform>(t->gameObject()->shared_from_this(), t);
}
std::shared_ptr<Behaviour> SharedOf(Behaviour* b) { return b ? b->shared_from_this() : nullptr; }
bool IsDestroyed(const GameObject* go) { return go->life_.destroyed; }
bool IsDestroyed(const Transform* t) { return t->gameObject()->life_.destroyed; }
bool IsDestroyed(const Behaviour* b) { return b->life_.destroyed; }

}  // namespace gw
