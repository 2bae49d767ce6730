/*
 * Handles what a component can set going for itself: switching on and off, coroutines and delayed
 * calls. Starting a routine or an invoke puts the component on the engine's routineOwners_ list,
 * with inRoutineList_ preventing a second entry. The engine then walks that list and has each
 * owner resume what is due.
 */
#include "platform/behaviour.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace gw {

Behaviour::~Behaviour() { DiscardRoutines(); }

Transform* Behaviour::transform() const { return &gameObject_->transform(); }

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !life_.destroyed && gameObject_ && gameObject_->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // On an inactive object, or before Awake, only the flag changes and no callback runs from here.
  if (!gameObject_ || life_.destroyed || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (value && !live_) {
    // Set before the callback, so a SetEnabled(false) made inside OnEnable finds the component
    // live and delivers OnDisable.
    live_ = true;
    OnEnable();
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      gameObject_->engine_->QueueStart(this);
    }
  } else if (!value && live_) {
    live_ = false;
    OnDisable();
  }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  if (routine.done() || life_.destroyed || !gameObject_ || !gameObject_->activeInHierarchy()) return 0;
  RoutineId id = nextRoutineId_++;
  Routine::Handle h = routine.handle();
  routines_.push_back({id, std::move(routine), false});
  if (!inRoutineList_) {
    inRoutineList_ = true;
    gameObject_->engine_->routineOwners_.push_back(this);
  }
  h.resume();  // runs at once up to its first wait
  return id;
}

void Behaviour::StopRoutine(RoutineId id) {
  // Only marks the slot, since the caller may be the routine itself and erasing it would destroy a
  // running coroutine. ResumeDueRoutines erases it later.
  for (auto& s : routines_)
    if (s.id == id) s.stopped = true;
}

void Behaviour::StopAllRoutines() {
  for (auto& s : routines_) s.stopped = true;
}

int Behaviour::runningRoutineCount() const {
  int n = 0;
  for (auto& s : routines_)
    if (!s.stopped && !s.routine.done()) ++n;
  return n;
}

void Behaviour::ResumeDueRoutines(int frame, double scaledTime, double realTime) {
  // Index loop: a resumed routine may start new ones, which append.
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].stopped || routines_[i].routine.done()) continue;
    Routine::Handle h = routines_[i].routine.handle();
    if (!RoutineIsDue(h.promise().wait, frame, scaledTime, realTime)) continue;
    h.resume();
    if (life_.destroyed) break;
  }
  std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped || s.routine.done(); });
}

void Behaviour::DiscardRoutines() {
  routines_.clear();
  invokes_.clear();
}

void Behaviour::Invoke(std::function<void()> fn, float delaySeconds) {
  invokes_.push_back({std::move(fn), Time::time + delaySeconds, -1, false});
  if (!inRoutineList_ && gameObject_) {
    inRoutineList_ = true;
    gameObject_->engine_->routineOwners_.push_back(this);
  }
}

void Behaviour::InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds) {
  Invoke(std::move(fn), delaySeconds);
  // Invoke has just appended the entry, so it is the last one. A negative interval becomes 0,
  // because below zero means once.
  invokes_.back().repeat = std::max(repeatSeconds, 0.0f);
}

void Behaviour::CancelInvoke() { invokes_.clear(); }

void Behaviour::RunDueInvokes(double scaledTime) {
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].spent || invokes_[i].due > scaledTime + 1e-9) continue;
    // Called through a copy, as fn may add or cancel invokes and so destroy the stored function
    // during its own call.
    auto fn = invokes_[i].fn;
    if (invokes_[i].repeat < 0) {
      invokes_[i].spent = true;
    } else {
      // Counts from the previous due time, not from now, so late frames cause no drift: due 1.0
      // with repeat 0.5, run at 1.03, is next due at 1.5.
      invokes_[i].due += std::max(invokes_[i].repeat, 1e-4f);
    }
    fn();
    if (life_.destroyed) return;
  }
  std::erase_if(invokes_, [](const PendingInvoke& p) { return p.spent; });
}

void StartRoutineOn(Behaviour& b, Routine r) { b.StartRoutine(std::move(r)); }

}  // namespace gw
