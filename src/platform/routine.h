#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the engine once per frame after the
// frame updates. A routine never resumes in the frame it suspended in.
//
//   Routine Door::Open() {
//     co_await WaitForSeconds(1.0f);   // scaled clock: stands still while timeScale is 0
//     ...
//   }
//   StartRoutine(Open());
#include <coroutine>
#include <functional>
#include <utility>

namespace gw {

using RoutineId = unsigned;

enum class WaitKind { None, Scaled, Realtime, NextFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;  // clock value at which a timed wait ends
  int frame = 0;     // frame in which the routine suspended
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

// Clocks the awaitables read; kept here so this header needs nothing else of the engine.
struct RoutineClock {
  static int frame;
  static double scaledTime;
  static double realTime;
};

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Scaled, RoutineClock::scaledTime + seconds, RoutineClock::frame, {}};
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Realtime, RoutineClock::realTime + seconds, RoutineClock::frame, {}};
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::NextFrame, 0, RoutineClock::frame, {}};
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Until, 0, RoutineClock::frame, predicate};
  }
  void await_resume() const noexcept {}
};

// Whether a suspended routine may resume now.
bool RoutineIsDue(const WaitState& w, int frame, double scaledTime, double realTime);

}  // namespace gw
