#pragma once
// The base of every component. The engine calls these steps, in this order over a component's life:
//   Awake       once, the first time the object is active in the hierarchy (even if disabled)
//   OnEnable    right after Awake, and each time it becomes enabled and active again
//   Start       once, before its first Update (for a scene load: after every Awake/OnEnable of it)
//   FixedUpdate every physics step; Update every frame; LateUpdate after every Update of the frame
//   OnTriggerEnter/Stay/Exit, OnCollisionEnter   after the physics step that produced them
//   OnDisable   when it stops being enabled and active
//   OnDestroy   when the component or its object is destroyed (only if Awake ran)
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit
// All but Awake run only while the component is enabled and its object active in the hierarchy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ref.h"
#include "platform/routine.h"

namespace gw {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

class Behaviour : public std::enable_shared_from_this<Behaviour> {
 public:
  virtual ~Behaviour();
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  bool destroyed() const { return life_.destroyed; }
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the per-frame steps mark the step unused, and the engine stops calling it.
  virtual void FixedUpdate() { unusedSteps_ |= kFixedUpdateStep; }
  virtual void Update() { unusedSteps_ |= kUpdateStep; }
  virtual void LateUpdate() { unusedSteps_ |= kLateUpdateStep; }
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

  // Runs the routine at once up to its first wait; it then belongs to this component.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  int runningRoutineCount() const;

  // Delayed and repeated calls on the scaled clock; they belong to this component.
  void Invoke(std::function<void()> fn, float delaySeconds);
  void InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  bool IsInvoking() const { return !invokes_.empty(); }

  template <class T>
  T* GetComponent() const;

 protected:
  Behaviour() = default;

 private:
  friend class GameObject;
  friend class Engine;
  friend struct TypeInfo;

  struct RoutineSlot {
    RoutineId id;
    Routine routine;
    bool stopped = false;
  };
  struct PendingInvoke {
    std::function<void()> fn;
    double due;
    float repeat;  // < 0: once
    bool spent = false;
  };

  enum Step : unsigned char { kFixedUpdateStep = 1, kUpdateStep = 2, kLateUpdateStep = 4 };

  void ResumeDueRoutines(int frame, double scaledTime, double realTime);
  void RunDueInvokes(double scaledTime);
  void DiscardRoutines();

  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  Lifetime life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  bool inRoutineList_ = false;
  unsigned char unusedSteps_ = 0;
  std::uint64_t order_ = 0;  // creation order among all components
  std::vector<RoutineSlot> routines_;
  std::vector<PendingInvoke> invokes_;
  RoutineId nextRoutineId_ = 1;

  friend bool IsDestroyed(const Behaviour* b);
};

}  // namespace gw
