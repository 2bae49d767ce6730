/*
 * Owns the game objects and advances them frame by frame. objects_ holds the owning pointers,
 * while the tag, type, start, step and routine lists hold raw ones. Destruction therefore has two
 * stages: DestroyNow and DestroyComponentNow run the callbacks and mark the victim, and
 * ApplyDestruction later takes marked entries out of the raw lists before letting go of the
 * owners. A component enters the three step lists when RunStartSteps starts it, and Step then
 * fixes the order of physics, starts, updates, routines, late updates and rendering within a
 * frame.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>
#include <spdlog/spdlog.h>

#include "platform/input.h"
#include "platform/scene_manager.h"

namespace gw {

namespace {
// Set for the whole life of the one engine, so the free functions at the end and the callbacks run
// during teardown can reach it.
Engine* gEngine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(options) {
  assert(!gEngine && "one engine at a time");
  gEngine = this;
  // The clocks and the input state are global and would otherwise carry over from an earlier
  // engine in the same process.
  Time::Reset();
  Input::Reset();
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  // Objects go first, because their OnDisable and OnDestroy may still use the scene manager and
  // the subsystems.
  DestroyAll();
  scenes_.reset();
  // Subsystems go in reverse order of creation.
  while (!subsystems_.empty()) subsystems_.pop_back();
  gEngine = nullptr;
}

Engine& Engine::Get() {
  assert(gEngine && "no engine");
  return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

// The engine keeps ownership; the returned pointer is only good until the object is destroyed and
// pruned.
GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
  auto go = std::shared_ptr<GameObject>(new GameObject(this, name));
  go->id_ = nextObjectId_++;
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  tagged_[raw->tag_].push_back(raw);  // the newest object: last in creation order
  if (parent) raw->transform().SetParent(parent, false);
  return raw;
}

void Engine::RegisterComponent(Behaviour* c) {
  // The number gives the creation order by which RunStartSteps sorts the step lists. type_ must be
  // set before this call, since it is the key of the index below.
  c->order_ = nextComponentOrder_++;
  components_.push_back(c);
  byType_[c->type_].push_back(c);
}

// Must run while go->tag_ still holds the old tag, and does not change tag_ itself. The new list
// stays in creation order: an object with id 5 goes between ids 2 and 9.
void Engine::Retag(GameObject* go, const std::string& newTag) {
  std::erase(tagged_[go->tag_], go);
  auto& list = tagged_[newTag];
  auto byCreation = [](const GameObject* a, const GameObject* b) { return a->id_ < b->id_; };
  list.insert(std::upper_bound(list.begin(), list.end(), go, byCreation), go);
}

// The reference is to the live list, which changes when objects are created, retagged or pruned,
// so copy it before a loop that may do any of these. Objects already marked destroyed stay in it
// until ApplyDestruction.
const std::vector<GameObject*>& Engine::Tagged(const std::string& tag) const {
  static const std::vector<GameObject*> none;
  auto it = tagged_.find(tag);
  return it == tagged_.end() ? none : it->second;
}

std::vector<GameObject*> Engine::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->life_.destroyed) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Engine::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->life_.destroyed && !o->transform().parent()) out.push_back(o.get());
  return out;
}

// Finds components registered under exactly this type, not under types derived from it. An unknown
// name gives an empty list.
std::vector<Behaviour*> Engine::FindComponents(const std::string& typeName) const {
  std::vector<Behaviour*> out;
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return out;
  auto it = byType_.find(type);
  if (it == byType_.end()) return out;
  for (Behaviour* c : it->second)
    if (!c->life_.destroyed) out.push_back(c);
  return out;
}

namespace {
// Copies the objects without their components, parents before children. `map` links each original
// to its copy, and `order` records the originals in the order visited for the later passes of
// Instantiate.
void CopyTree(Engine& e, GameObject* src, Transform* parent, CloneMap& map, std::vector<GameObject*>& order,
              bool isRoot) {
  GameObject* dst = e.CreateObject(isRoot ? src->name + "(Clone)" : src->name);
  dst->SetTag(src->tag());
  dst->layer = src->layer;
  // Start inactive so nothing wakes before every field is copied.
  dst->SetActive(false);
  if (parent) dst->transform().SetParent(parent, false);
  dst->transform().localPosition = src->transform().localPosition;
  dst->transform().localRotation = src->transform().localRotation;
  dst->transform().localScale = src->transform().localScale;
  map.objects[src] = dst;
  order.push_back(src);
  for (Transform* child : src->transform().children())
    if (!child->gameObject()->destroyed()) CopyTree(e, child->gameObject(), &dst->transform(), map, order, false);
}
}  // namespace

GameObject* Engine::Instantiate(GameObject* original, Transform* parent) {
  if (!original || original->destroyed()) return nullptr;
  CloneMap map;
  std::vector<GameObject*> order;
  // The wanted parent is left out here and attached at the end. If it lay inside the original's
  // own tree, attaching it now would make the walk run into its own growing copy.
  CopyTree(*this, original, nullptr, map, order, true);
  // Components first (so references can be remapped), then field values.
  struct Pending {
    Behaviour* src;
    std::shared_ptr<Behaviour> dst;
  };
  std::vector<std::pair<GameObject*, std::vector<Pending>>> made;
  for (GameObject* src : order) {
    std::vector<Pending> comps;
    for (auto& c : src->components()) {
      // A type without a create function cannot be cloned, so such a component gets no copy and no
      // entry in the map.
      if (c->life_.destroyed || !c->type().create) continue;
      auto copy = c->type().create();
      map.components[c.get()] = copy.get();
      comps.push_back({c.get(), std::move(copy)});
    }
    made.emplace_back(map.objects[src], std::move(comps));
  }
  // Starts only when every copy exists, because a field may refer to a component on an object that
  // comes later in the tree.
  for (auto& [dstGo, comps] : made)
    for (auto& p : comps)
      for (auto& f : p.src->type().fields) f.copy(*p.src, *p.dst, map);
  for (auto& [dstGo, comps] : made)
    for (auto& p : comps) dstGo->Attach(std::move(p.dst), &p.src->type());
  // Restore the active flags of the copies (deepest last), then wake the tree inside this call.
  GameObject* root = map.objects[original];
  for (GameObject* src : order) {
    GameObject* dst = map.objects[src];
    // Writes the flag directly, as SetActive could wake the object too soon. The root is left out:
    // while it is inactive it keeps the whole copy asleep.
    if (dst != root) dst->activeSelf_ = src->activeSelf();
  }
  // Parented before waking, so Awake already sees the final place in the hierarchy.
  if (parent) root->transform().SetParent(parent, false);
  root->SetActive(original->activeSelf());
  return root;
}

GameObject* Engine::Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  if (!original || original->destroyed()) return nullptr;
  bool wasActive = original->activeSelf_;
  // Place the copy before it wakes, so its Awake/OnEnable see the final pose.
  original->activeSelf_ = false;
  GameObject* copy = Instantiate(original, parent);
  original->activeSelf_ = wasActive;
  if (!copy) return nullptr;
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  copy->SetActive(wasActive);
  return copy;
}

void Engine::Destroy(GameObject* go, float delaySeconds) {
  if (!go || go->life_.destroyed) return;
  // Only queued, with a weak pointer in case the object goes earlier by another route. The due
  // time is on the scaled clock: a delay of 2 asked for at time 10 is met by the first
  // ApplyDestruction at time 12 or later. A negative delay counts as 0.
  pendingDestroy_.push_back({go->weak_from_this(), Time::time + std::max(0.0f, delaySeconds)});
}

void Engine::Destroy(Behaviour* component) {
  if (!component || component->life_.destroyed) return;
  pendingComponentDestroy_.push_back(component->weak_from_this());
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform().root();
  // Marks the whole tree from its root. Unloading looks at the flag on roots, so a child needs its
  // own in case it is detached later.
  std::function<void(Transform*)> mark = [&](Transform* t) {
    t->gameObject()->survivesSceneLoad_ = true;
    for (Transform* c : t->children()) mark(c);
  };
  mark(root);
}

void Engine::DestroyComponentNow(Behaviour* c) {
  if (c->life_.destroyed) return;
  if (c->live_) {
    // Cleared before the callback, so a SetEnabled(false) inside OnDisable does not deliver it a
    // second time.
    c->live_ = false;
    c->OnDisable();
  }
  // A component that never woke gets no OnDestroy. The destroyed mark is set after the callbacks,
  // so during them the component does not yet count as destroyed.
  if (c->awoken_) c->OnDestroy();
  c->life_.destroyed = true;
  c->DiscardRoutines();
  needsPrune_ = true;
}

void Engine::DestroyNow(GameObject* go) {
  if (go->life_.destroyed) return;
  if (go->activeInHierarchy()) go->PropagateActivation(false);
  // Children first, then this object.
  auto kids = go->transform().children();
  // Walks a copy of the child list, since each child detaches itself from this object at the end
  // of its own DestroyNow.
  for (Transform* child : kids) DestroyNow(child->gameObject());
  for (auto& c : go->components_) DestroyComponentNow(c.get());
  go->life_.destroyed = true;
  go->transform().SetParent(nullptr, false);
  needsPrune_ = true;
}

void Engine::DestroyImmediate(GameObject* go) {
  if (!go) return;
  DestroyNow(go);
  // This carries out all destruction that is due, not just that of `go`.
  ApplyDestruction();
}

void Engine::DestroyAll() {
  // The copied list holds shared pointers, so callbacks may change objects_ and each object still
  // lives until its turn. Children go with their roots.
  for (auto& o : std::vector<std::shared_ptr<GameObject>>(objects_))
    if (!o->transform().parent()) DestroyNow(o.get());
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  ApplyDestruction();
}

// Subsystems are told first, while the scene's objects still exist. `keep` has to be a root to be
// spared, because a child is destroyed along with its root.
void Engine::UnloadSceneObjectsExcept(GameObject* keep) {
  for (auto& s : subsystems_) s->BeforeSceneUnload();
  for (auto& o : std::vector<std::shared_ptr<GameObject>>(objects_))
    if (!o->life_.destroyed && !o->transform().parent() && !o->survivesSceneLoad_ && o.get() != keep)
      DestroyNow(o.get());
  ApplyDestruction();
}

void Engine::NotifySceneLoaded() {
  for (auto& s : subsystems_) s->AfterSceneLoad();
}

void Engine::ApplyDestruction() {
  double now = Time::time;
  // Both queues are emptied into locals before any callback runs, so a Destroy made from OnDestroy
  // joins a fresh queue for the next call and does not disturb this walk.
  auto due = std::move(pendingComponentDestroy_);
  pendingComponentDestroy_.clear();
  for (auto& w : due)
    if (auto c = w.lock()) DestroyComponentNow(c.get());
  std::vector<PendingDestroy> later;
  auto objs = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& p : objs) {
    auto go = p.object.lock();
    if (!go || go->life_.destroyed) continue;
    if (p.due <= now + 1e-9) DestroyNow(go.get());
    else later.push_back(p);
  }
  // Appended, not assigned, because the callbacks above may have queued new requests.
  for (auto& p : later) pendingDestroy_.push_back(p);
  // The step lists are also pruned when nothing was destroyed but a component turned out not to
  // use a step.
  if (needsPrune_ || needsStepPrune_) {
    auto prune = [](std::vector<Behaviour*>& steppers, unsigned char step) {
      std::erase_if(steppers, [step](Behaviour* c) { return c->life_.destroyed || (c->unusedSteps_ & step); });
    };
    prune(fixedUpdaters_, Behaviour::kFixedUpdateStep);
    prune(updaters_, Behaviour::kUpdateStep);
    prune(lateUpdaters_, Behaviour::kLateUpdateStep);
    needsStepPrune_ = false;
  }
  if (!needsPrune_) return;
  needsPrune_ = false;
  auto gone = [](Behaviour* c) { return c->life_.destroyed; };
  std::erase_if(components_, gone);
  for (auto& [type, list] : byType_) std::erase_if(list, gone);
  std::erase_if(startQueue_, [](Behaviour* c) { return c->life_.destroyed; });
  std::erase_if(routineOwners_, [](Behaviour* c) { return c->life_.destroyed; });
  for (auto& o : objects_)
    std::erase_if(o->components_, [](const std::shared_ptr<Behaviour>& c) { return c->life_.destroyed; });
  for (auto& [tag, list] : tagged_) std::erase_if(list, [](GameObject* o) { return o->life_.destroyed; });
  // Released last: the prunes above read the destroyed mark through raw pointers into these
  // objects.
  std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->life_.destroyed; });
}

template <class F>
void Engine::ForEachLive(std::vector<Behaviour*>& steppers, unsigned char step, F&& f) {
  // Index loop: a step that destroys at once prunes the list under the walk.
  for (size_t i = 0; i < steppers.size(); ++i) {
    Behaviour* c = steppers[i];
    if (!c->live_ || c->life_.destroyed || (c->unusedSteps_ & step)) continue;
    f(c);
    // The base version of a step sets this bit, so a component that does not override the step is
    // called once, skipped from then on and dropped at the next ApplyDestruction.
    if (c->unusedSteps_ & step) needsStepPrune_ = true;
  }
}

void Engine::RunPhysicsSteps(float scaledDelta) {
  if (Time::timeScale <= 0) return;
  // Saves up frame time and spends it in fixed steps: with a step of 0.02, a frame of 0.05 runs
  // two steps and leaves 0.01 for the next.
  physicsAccumulator_ += scaledDelta;
  int steps = 0;
  const double step = Time::fixedDeltaTime;
  float frameDelta = Time::deltaTime;
  while (physicsAccumulator_ + 1e-9 >= step) {
    physicsAccumulator_ -= step;
    if (++steps > options_.maxPhysicsStepsPerFrame) {
      physicsAccumulator_ = 0;  // a slow frame must not spiral
      break;
    }
    // Code in FixedUpdate that reads deltaTime gets the physics step; the frame's own value is put
    // back after the loop.
    Time::deltaTime = static_cast<float>(step);
    ForEachLive(fixedUpdaters_, Behaviour::kFixedUpdateStep, [](Behaviour* c) { c->FixedUpdate(); });
    for (auto& s : subsystems_) s->FixedStep(static_cast<float>(step));
  }
  Time::deltaTime = frameDelta;
}

void Engine::RunStartSteps() {
  bool anyStarted = false;
  // Starts may wake further objects; keep going until the queue is empty.
  while (!startQueue_.empty()) {
    // Taken out whole, because a Start that enables other components adds to startQueue_ during
    // this walk. Those are handled in the next round of the outer loop.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Behaviour* c : queue) {
      c->startQueued_ = false;
      if (c->life_.destroyed || c->started_) continue;
      if (!c->live_) continue;  // queued again on its next enable
      // Set before Start runs, so a component that switches itself off and on inside Start is not
      // queued again.
      c->started_ = true;
      // From now on it takes the per-frame steps (in the lists before Start, which may destroy it).
      for (auto* steppers : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) steppers->push_back(c);
      anyStarted = true;
      c->Start();
    }
  }
  if (!anyStarted) return;
  // Components can start in another order than they were created; sorting makes the steps run in
  // creation order all the same.
  auto byCreation = [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; };
  for (auto* steppers : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    std::sort(steppers->begin(), steppers->end(), byCreation);
}

void Engine::RunRoutines() {
  RoutineClock::frame = Time::frameCount;
  RoutineClock::scaledTime = Time::time;
  RoutineClock::realTime = Time::realtimeSinceStartup;
  // By index, because a resumed routine can add new owners to the end, which are then visited in
  // this same pass.
  for (size_t i = 0; i < routineOwners_.size(); ++i) {
    Behaviour* c = routineOwners_[i];
    if (c->life_.destroyed) continue;
    c->ResumeDueRoutines(Time::frameCount, Time::time, Time::realtimeSinceStartup);
    if (!c->life_.destroyed) c->RunDueInvokes(Time::time);
  }
  std::erase_if(routineOwners_, [](Behaviour* c) {
    bool idle = c->life_.destroyed || (c->routines_.empty() && c->invokes_.empty());
    // Cleared together with the removal; otherwise the next StartRoutine or Invoke would think the
    // component is still listed and never add it back.
    if (idle) c->inRoutineList_ = false;
    return idle;
  });
}

void Engine::Step(float realDelta) {
  scenes_->BeginFrame();
  ++Time::frameCount;
  // With realDelta 0.02 and timeScale 0.5, time moves on by 0.01 and realtimeSinceStartup by 0.02.
  Time::unscaledDeltaTime = realDelta;
  Time::deltaTime = realDelta * Time::timeScale;
  Time::realtimeSinceStartup += realDelta;
  Time::time += Time::deltaTime;
  // Routines started during this frame must see this frame's clocks.
  RoutineClock::frame = Time::frameCount;
  RoutineClock::scaledTime = Time::time;
  RoutineClock::realTime = Time::realtimeSinceStartup;

  RunPhysicsSteps(Time::deltaTime);
  for (auto& s : subsystems_) s->BeginFrame();
  Input::BeginFrame();
  // Comes after physics and before Update, so a component started here gets its first Update this
  // frame and its first FixedUpdate in a later one.
  RunStartSteps();
  ForEachLive(updaters_, Behaviour::kUpdateStep, [](Behaviour* c) { c->Update(); });
  RunRoutines();
  ForEachLive(lateUpdaters_, Behaviour::kLateUpdateStep, [](Behaviour* c) { c->LateUpdate(); });
  for (auto& s : subsystems_) s->Render();
  for (auto& s : subsystems_) s->EndFrame();
  // At the very end, so an object passed to Destroy during Update normally still exists through
  // LateUpdate and Render.
  ApplyDestruction();
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(options_.fixedFrameStep);
}

void Engine::StepSeconds(double seconds) {
  // Rounds to the nearest whole frame: 0.05 seconds at a step of 0.03 is 1.67, which becomes 2
  // frames.
  int frames = static_cast<int>(seconds / options_.fixedFrameStep + 0.5);
  StepFrames(frames);
}

void Engine::SendApplicationPause(bool paused) {
  // By index, as a handler may add components and so reallocate the list.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->live_) components_[i]->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
  for (auto& s : subsystems_) s->ApplicationFocus(focused);
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->live_) components_[i]->OnApplicationFocus(focused);
}

void Engine::SendApplicationQuit() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->live_) components_[i]->OnApplicationQuit();
}

// These free functions forward to the current engine, so one must exist when they are called.
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Engine::Get().Instantiate(original, position, rotation, parent);
}
GameObject* Instantiate(GameObject* original, Transform* parent) { return Engine::Get().Instantiate(original, parent); }
void Destroy(GameObject* go, float delaySeconds) { Engine::Get().Destroy(go, delaySeconds); }
void Destroy(Behaviour* component) { Engine::Get().Destroy(component); }
void DontDestroyOnLoad(GameObject* go) { Engine::Get().DontDestroyOnLoad(go); }

}  // namespace gw
