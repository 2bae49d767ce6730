#pragma once
// The engine: owns every object, runs the frame, and hosts the subsystems (physics, drawing,
// audio, input) that plug into the frame at fixed points.
//
// A frame, in order:
//   scene activation owed by a finished load
//   physics steps owed by the clock (each: every FixedUpdate, one simulation step, its events)
//   input → start steps → Update → routines and delayed calls that are due → LateUpdate
//   drawing → deferred destruction
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/game_object.h"
#include "platform/time.h"

namespace gw {

class SceneManager;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void FixedStep(float /*dt*/) {}
  virtual void BeginFrame() {}   // input
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void BeforeSceneUnload() {}
  virtual void AfterSceneLoad() {}
  virtual void ApplicationFocus(bool /*focused*/) {}
};

struct EngineOptions {
  bool headless = true;
  float fixedFrameStep = 1.0f / 60.0f;  // headless frames; windowed frames measure the wall clock
  int maxPhysicsStepsPerFrame = 8;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  const EngineOptions& options() const { return options_; }

  GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  // Deep copy of a tree, references inside it pointing at the copies; Awake/OnEnable run inside.
  GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
  GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  void Destroy(GameObject* go, float delaySeconds = 0);
  void Destroy(Behaviour* component);
  // Now, not at the end of the frame: for loaders throwing away what they half built.
  void DestroyImmediate(GameObject* go);
  // Removes every object now (tests and shutdown).
  void DestroyAll();
  void DontDestroyOnLoad(GameObject* go);

  void Step(float realDeltaSeconds);
  void StepFrames(int frames);
  void StepSeconds(double seconds);

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  SceneManager& scenes() { return *scenes_; }

  template <class T>
  T* AddSubsystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    subsystemIndex_[std::type_index(typeid(T))] = raw;
    subsystems_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* GetSubsystem() const {
    auto it = subsystemIndex_.find(std::type_index(typeid(T)));
    return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Live (not destroyed) objects, in creation order.
  std::vector<GameObject*> objects() const;
  std::vector<GameObject*> rootObjects() const;
  // Objects carrying a tag, in creation order; destroyed ones stay until the end of the frame.
  const std::vector<GameObject*>& Tagged(const std::string& tag) const;
  // Live components of a type name, in creation order.
  std::vector<Behaviour*> FindComponents(const std::string& typeName) const;
  template <class T>
  T* FindObjectOfType() const {
    for (auto* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && !c->life_.destroyed && c->gameObject()->activeInHierarchy()) return t;
    return nullptr;
  }

  // Called by the scene manager when a new scene replaces the old one.
  void UnloadSceneObjects() { UnloadSceneObjectsExcept(nullptr); }
  void UnloadSceneObjectsExcept(GameObject* keep);
  void NotifySceneLoaded();

 private:
  friend class GameObject;
  friend class Behaviour;

  void RegisterComponent(Behaviour* c);
  void Retag(GameObject* go, const std::string& newTag);
  void QueueStart(Behaviour* c) { startQueue_.push_back(c); }
  void RunPhysicsSteps(float scaledDelta);
  void RunStartSteps();
  void RunRoutines();
  void ApplyDestruction();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Behaviour* c);
  template <class F>
  void ForEachLive(std::vector<Behaviour*>& steppers, unsigned char step, F&& f);

  EngineOptions options_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::unordered_map<std::string, std::vector<GameObject*>> tagged_;  // creation order, pruned with objects_
  std::vector<Behaviour*> components_;  // creation order; pruned at the end of the frame
  std::unordered_map<const TypeInfo*, std::vector<Behaviour*>> byType_;  // creation order, pruned with components_
  // The started components whose FixedUpdate, Update, LateUpdate may do something, in creation order.
  std::vector<Behaviour*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Behaviour*> startQueue_;
  std::vector<Behaviour*> routineOwners_;
  struct PendingDestroy {
    std::weak_ptr<GameObject> object;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<std::weak_ptr<Behaviour>> pendingComponentDestroy_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;
  std::unique_ptr<SceneManager> scenes_;
  double physicsAccumulator_ = 0;
  unsigned nextObjectId_ = 1;
  std::uint64_t nextComponentOrder_ = 0;
  bool quitRequested_ = false;
  bool needsPrune_ = false;
  bool needsStepPrune_ = false;
};

// The engine's object operations, as game code calls them.
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
void Destroy(GameObject* go, float delaySeconds = 0);
void Destroy(Behaviour* component);
void DontDestroyOnLoad(GameObject* go);

}  // namespace gw
