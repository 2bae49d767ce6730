/*
 * Turns input into calls on pointer targets and paints the UI. HandleEvent only queues finger
 * events; Render later works through the mouse and then the queue, passing each to Handle. A press
 * that lands on a target adds an entry to pointers_, and the drags and release with the same id go
 * to that target wherever the pointer has moved. Each press, drag and release takes a fresh layout
 * from the tree, so no positions are cached here.
 */
#include "platform/ui/ui_system.h"

#include <SDL2/SDL_events.h>

#include <algorithm>
#include <limits>

#include "platform/game_object.h"
#include "platform/gfx/overlay.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/font.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_tree.h"

namespace gw {

namespace {
// Finger ids are SDL's and never negative; these two stand apart from them.
constexpr int64_t kMouse = -1;
constexpr int64_t kScript = -2;
}  // namespace

UiSystem::UiSystem() {
  // Textures uploaded for an earlier renderer mean nothing to the current one.
  Sprite::ForgetTextures();
  Font::ForgetTextures();
  painter_ = gfx::Overlay::AddPainter([this] { Paint(); });
}

// The painter's lambda captures this, so it has to be unregistered before the object goes.
UiSystem::~UiSystem() { gfx::Overlay::RemovePainter(painter_); }

void UiSystem::HandleEvent(const SDL_Event& e) {
  Phase phase;
  switch (e.type) {
    case SDL_FINGERDOWN: phase = Phase::Down; break;
    case SDL_FINGERMOTION: phase = Phase::Drag; break;
    case SDL_FINGERUP: phase = Phase::Up; break;
    default: return;
  }
  // SDL gives finger positions as fractions of the window, so x = 0.25 on a screen 1280 pixels
  // wide becomes 320.
  touches_.push_back({phase, static_cast<int64_t>(e.tfinger.fingerId),
                      {e.tfinger.x * Screen::width, e.tfinger.y * Screen::height}});
}

void UiSystem::Render() {
  Vector2 mouse = Input::mousePosition();
  // Press and release are tested separately, so a click that starts and ends within one frame
  // still delivers both, in that order.
  if (Input::GetMouseButtonDown(0)) Handle(Phase::Down, kMouse, mouse);
  else if (Input::GetMouseButton(0)) Handle(Phase::Drag, kMouse, mouse);
  if (Input::GetMouseButtonUp(0)) Handle(Phase::Up, kMouse, mouse);
  UpdateHover(mouse);
  std::vector<TouchEvent> touches;
  // Touches queued while the handlers run wait for the next Render instead of changing the list
  // being looped over.
  touches.swap(touches_);
  for (const TouchEvent& t : touches) Handle(t.phase, t.finger, t.position);
}

void UiSystem::UpdateHover(const Vector2& mouse) {
  // Only when the mouse moves: a still mouse costs nothing, and a button that is hidden under it
  // drops its hover by itself.
  if (mouse == lastMouse_) return;
  lastMouse_ = mouse;
  auto* now = dynamic_cast<Button*>(UiTree::TargetAt(UiTree::Collect(), mouse));
  auto* before = dynamic_cast<Button*>(hovered_.get());
  if (now == before) return;
  if (before) before->SetHovered(false);
  if (now) now->SetHovered(true);
  hovered_ = now;
}

void UiSystem::Handle(Phase phase, int64_t id, const Vector2& p) {
  auto held = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& q) { return q.id == id; });
  if (phase == Phase::Down) {
    if (held != pointers_.end()) Handle(Phase::Up, id, p);  // its release went missing
    Behaviour* target = UiTree::TargetAt(UiTree::Collect(), p);
    if (!target) return;
    pointers_.push_back({id, target});
    dynamic_cast<PointerTarget*>(target)->PointerDown({id, p, UiRect::LayoutOf(target->gameObject()).rect});
    return;
  }
  if (held == pointers_.end()) return;
  Behaviour* target = held->target.get();
  // The target was copied out first because erase invalidates held; the entry goes even when its
  // target no longer exists.
  if (phase == Phase::Up) pointers_.erase(held);
  if (!target) return;  // destroyed while held
  PointerEvent e{id, p, UiRect::LayoutOf(target->gameObject()).rect};
  auto* pt = dynamic_cast<PointerTarget*>(target);
  if (phase == Phase::Drag) {
    pt->PointerDrag(e);
  } else {
    // True only if a new press here would reach the same target, so one that was disabled or
    // covered in the meantime gets false.
    bool over = target->isActiveAndEnabled() && UiTree::TargetAt(UiTree::Collect(), p) == target;
    pt->PointerUp(e, over);
  }
}

void UiSystem::Paint() {
  for (const UiNode& node : UiTree::Collect())
    for (auto& c : node.object->components())
      if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && c->isActiveAndEnabled()) g->Paint(node.layout);
  Toast::Paint();
}

bool UiSystem::ControlAt(const Vector2& p) { return UiTree::TargetAt(UiTree::Collect(), p) != nullptr; }

// There is no hit test here, so a button covered by something else still gets clicked, and
// pointers_ is left alone.
std::string UiSystem::Click(const std::string& objectPath) {
  GameObject* go = GameObject::Find(objectPath);
  if (!go) return "no object at " + objectPath;
  if (!go->activeInHierarchy()) return objectPath + " is not active";
  Button* b = go->GetComponent<Button>();
  if (!b) return objectPath + " is not a button";
  if (!b->enabled()) return objectPath + ": its Button is disabled";
  if (!b->interactable) return objectPath + ": its Button is not interactable";
  ScreenRect r = UiRect::LayoutOf(go).rect;
  PointerEvent e{kScript, r.center(), r};
  b->PointerDown(e);
  b->PointerUp(e, true);
  return "";
}

bool UiClick(const std::string& path, std::string* error) {
  std::string why = UiSystem::Click(path);
  if (error) *error = why;
  return why.empty();
}

}  // namespace gw
