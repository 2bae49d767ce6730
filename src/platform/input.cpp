/*
 * Turns button and key changes that arrive at any time into states that hold for a whole frame.
 * The setters write only live and tapped, and BeginFrame commits these into now and before, which
 * the queries read. Axes and the mouse position skip that step, so a new value is readable at
 * once.
 */
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace gw {

namespace {
struct Edge {
  bool live = false;     // as last set
  bool now = false;      // as seen this frame
  bool before = false;   // as seen last frame
  bool tapped = false;   // down for one frame even if released before the frame
};

struct State {
  std::unordered_map<std::string, float> axes;
  std::unordered_map<std::string, Edge> buttons;
  std::unordered_map<std::string, Edge> keys;
  std::array<Edge, 3> mouse;
  Vector2 mousePos{0, 0};
};

State& S() {
  static State s;
  return s;
}

void Commit(Edge& e) {
  // Press and release between two frames: the first commit gives now true and before false, a down
  // edge; the second gives now false and before true, an up edge.
  e.before = e.now;
  e.now = e.live || e.tapped;
  if (e.tapped) {
    e.tapped = false;
  }
}

const Edge* Lookup(const std::unordered_map<std::string, Edge>& m, const std::string& name) {
  // Uses find rather than operator[], so asking about an unknown name adds no entry.
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}
}  // namespace

float Input::GetAxis(const std::string& name) {
  auto it = S().axes.find(name);
  return it == S().axes.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) { S().axes[name] = std::clamp(value, -1.0f, 1.0f); }

bool Input::GetButton(const std::string& n) {
  auto* e = Lookup(S().buttons, n);
  return e && e->now;
}
bool Input::GetButtonDown(const std::string& n) {
  auto* e = Lookup(S().buttons, n);
  return e && e->now && !e->before;
}
bool Input::GetButtonUp(const std::string& n) {
  auto* e = Lookup(S().buttons, n);
  return e && !e->now && e->before;
}
void Input::SetButton(const std::string& n, bool held) {
  Edge& e = S().buttons[n];
  // Only the change from released to held counts, so repeated calls during a hold cannot lengthen
  // the press.
  if (held && !e.live) e.tapped = true;
  e.live = held;
}

bool Input::GetKey(const std::string& k) {
  auto* e = Lookup(S().keys, k);
  return e && e->now;
}
bool Input::GetKeyDown(const std::string& k) {
  auto* e = Lookup(S().keys, k);
  return e && e->now && !e->before;
}
bool Input::GetKeyUp(const std::string& k) {
  auto* e = Lookup(S().keys, k);
  return e && !e->now && e->before;
}
void Input::SetKey(const std::string& k, bool held) {
  Edge& e = S().keys[k];
  if (held && !e.live) e.tapped = true;  // a press and release between two frames still counts
  e.live = held;
}
// Leaves live alone, so a key that is not held comes up by itself one frame later.
void Input::TapKey(const std::string& k) { S().keys[k].tapped = true; }

Vector2 Input::mousePosition() { return S().mousePos; }
void Input::SetMousePosition(const Vector2& p) { S().mousePos = p; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouse[b].now; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouse[b].now && !S().mouse[b].before; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && !S().mouse[b].now && S().mouse[b].before; }
void Input::SetMouseButton(int b, bool held) {
  if (b < 0 || b >= 3) return;
  Edge& e = S().mouse[b];
  if (held && !e.live) e.tapped = true;
  e.live = held;
}

void Input::BeginFrame() {
  for (auto& [n, e] : S().buttons) Commit(e);
  for (auto& [n, e] : S().keys) Commit(e);
  for (auto& e : S().mouse) Commit(e);
}

// Held buttons and keys vanish without an up edge.
void Input::Reset() { S() = State{}; }

}  // namespace gw
