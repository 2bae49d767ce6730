/*
 * Moves a focus ring between buttons and turns key presses into the pointer events a Button
 * already handles. When there is input or the ring is showing, Update rebuilds the list of
 * reachable buttons, repairs the focus if its button is no longer among them, then applies cancel,
 * a move or a press. `focus_` outlives the ring's visibility, while `held_` remembers a pressed
 * button until its key comes up or the component is disabled. Paint only reads this state.
 */
#include "platform/ui/ui_focus.h"

#include <cmath>
#include <limits>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_navigation.h"
#include "platform/ui/ui_tree.h"

namespace gw {

namespace {
// Sideways distance counts double, so the ring moves along a row rather than jumping rows.
constexpr float kSidewaysWeight = 2.0f;

Button* AsButton(const Ref<Behaviour>& r) { return dynamic_cast<Button*>(r.get()); }
const UiNavigation* RoleOf(const Button* b) { return b->gameObject()->GetComponent<UiNavigation>(); }

// The walk starts at `go` itself, so a button that is one of the roots counts as under it.
bool Under(const GameObject* go, const std::vector<Ref<GameObject>>& roots) {
  for (const Transform* t = &go->transform(); t; t = t->parent())
    for (const Ref<GameObject>& r : roots)
      if (r.get() == t->gameObject()) return true;
  return false;
}
}  // namespace

void UiFocus::Describe(Reflection<UiFocus>& r) {
  r.field("upButton", &UiFocus::upButton)
      .field("downButton", &UiFocus::downButton)
      .field("leftButton", &UiFocus::leftButton)
      .field("rightButton", &UiFocus::rightButton)
      .field("submitButton", &UiFocus::submitButton)
      .field("cancelButton", &UiFocus::cancelButton)
      .field("panels", &UiFocus::panels)
      .field("ringColor", &UiFocus::ringColor)
      .field("ringMargin", &UiFocus::ringMargin);
}

Button* UiFocus::focused() const { return visible_ ? AsButton(focus_) : nullptr; }

// Keeps the order of UiTree::Collect, which FirstChoice and the cancel search rely on when they
// let the last match win.
std::vector<UiFocus::Candidate> UiFocus::Candidates() const {
  std::vector<UiNode> nodes = UiTree::Collect();
  std::vector<Candidate> out;
  for (const UiNode& n : nodes) {
    auto* b = n.object->GetComponent<Button>();
    if (!b || !b->isActiveAndEnabled() || !b->interactable) continue;
    if (!panels.empty() && !Under(n.object, panels)) continue;
    if (UiTree::TargetAt(nodes, n.layout.rect.center()) != b) continue;  // covered
    out.push_back({b, n.layout.rect, n.layout.scale});
  }
  return out;
}

// The result points into `all`, so it is valid only while that vector lives unchanged.
const UiFocus::Candidate* UiFocus::Find(const std::vector<Candidate>& all, const Button* b) const {
  for (const Candidate& c : all)
    if (c.button == b) return &c;
  return nullptr;
}

Button* UiFocus::FirstChoice(const std::vector<Candidate>& all) const {
  Button* preferred = nullptr;
  for (const Candidate& c : all)
    if (const UiNavigation* role = RoleOf(c.button); role && role->startHere) preferred = c.button;  // topmost wins
  if (preferred) return preferred;
  // Otherwise the first in reading order: top row first, then left to right.
  const Candidate* best = nullptr;
  // Centres within one pixel of each other count as the same row, so small layout differences do
  // not upset the left-to-right order.
  for (const Candidate& c : all) {
    if (!best) best = &c;
    else if (c.rect.center().y < best->rect.center().y - 1 ||
             (std::abs(c.rect.center().y - best->rect.center().y) <= 1 && c.rect.x < best->rect.x))
      best = &c;
  }
  return best ? best->button : nullptr;
}

// `direction` is a unit step along one axis. Going right, a button offset by (200, 10) scores 200
// + 2 * 10 = 220 and beats one at (100, 80), which scores 100 + 2 * 80 = 260. Returns null when
// nothing lies that way.
Button* UiFocus::Neighbour(const std::vector<Candidate>& all, const Candidate& from, Vector2 direction) const {
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  Vector2 origin = from.rect.center();
  for (const Candidate& c : all) {
    if (c.button == from.button) continue;
    Vector2 v = c.rect.center() - origin;
    float along = v.x * direction.x + v.y * direction.y;
    // Skips buttons behind the origin and those level with it to within a pixel.
    if (along <= 1) continue;
    float sideways = std::abs(v.x * direction.y - v.y * direction.x);
    float score = along + kSidewaysWeight * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = c.button;
    }
  }
  return best;
}

void UiFocus::ReleaseHeld(bool click) {
  Button* b = AsButton(held_);
  // Cleared before PointerUp, so if the click disables this component, OnDisable finds nothing
  // held and the button gets no second release.
  held_ = nullptr;
  if (!b) return;
  ScreenRect r = UiRect::LayoutOf(b->gameObject()).rect;
  b->PointerUp({0, r.center(), r}, click && b->isActiveAndEnabled());
}

void UiFocus::Update() {
  Vector2 mouse = Input::mousePosition();
  // `lastMouse_` starts at -1, so the first position read does not count as movement.
  if (Input::GetMouseButtonDown(0) || (lastMouse_.x >= 0 && mouse != lastMouse_)) visible_ = false;
  lastMouse_ = mouse;

  // Comes before the early return below, so a press still ends properly after the mouse has hidden
  // the ring.
  if (held_ && Input::GetButtonUp(submitButton)) ReleaseHeld(true);

  Vector2 direction{0, 0};  // screen pixels, y down
  if (Input::GetButtonDown(upButton)) direction = {0, -1};
  else if (Input::GetButtonDown(downButton)) direction = {0, 1};
  else if (Input::GetButtonDown(leftButton)) direction = {-1, 0};
  else if (Input::GetButtonDown(rightButton)) direction = {1, 0};
  bool submit = Input::GetButtonDown(submitButton);
  bool cancel = Input::GetButtonDown(cancelButton);
  // A visible ring goes on without any key, so that it can leave a button that has become
  // unreachable.
  if (direction == Vector2(0, 0) && !submit && !cancel && !visible_) return;

  std::vector<Candidate> all = Candidates();
  const Candidate* current = Find(all, AsButton(focus_));
  if (!current) {
    // The focused button went away (its panel closed): the ring moves to the new panel.
    focus_ = FirstChoice(all);
    current = Find(all, AsButton(focus_));
    // The key that brings the ring up is used up here and neither moves nor presses; cancel is
    // left alone and still acts.
    if (direction != Vector2(0, 0) || submit) {
      visible_ = current != nullptr;
      direction = {0, 0};
      submit = false;
    }
  } else if (!visible_ && (direction != Vector2(0, 0) || submit)) {
    visible_ = true;  // the first key only shows where the focus is
    direction = {0, 0};
    submit = false;
  }

  if (cancel) {
    Button* back = nullptr;
    for (const Candidate& c : all)
      if (const UiNavigation* role = RoleOf(c.button); role && role->cancel) back = c.button;  // topmost
    if (back) {
      // Cancel is a whole click within one frame, and works with the ring hidden. Returning
      // afterwards drops any move or press from the same frame.
      ScreenRect r = UiRect::LayoutOf(back->gameObject()).rect;
      back->PointerDown({0, r.center(), r});
      back->PointerUp({0, r.center(), r}, true);
    }
    return;
  }
  if (!current) return;
  if (direction != Vector2(0, 0)) {
    if (Button* next = Neighbour(all, *current, direction)) focus_ = next;
  } else if (submit && !held_) {
    held_ = current->button;
    current->button->PointerDown({0, current->rect.center(), current->rect});
  }
}

void UiFocus::OnDisable() {
  // The held button is released without a click, so disabling the component does not trigger it.
  ReleaseHeld(false);
  visible_ = false;
}

void UiFocus::Paint(const UiLayout&) {
  Button* b = focused();
  if (!b || !b->isActiveAndEnabled()) return;
  UiLayout at = UiRect::LayoutOf(b->gameObject());
  float m = ringMargin * at.scale;
  ScreenRect r{at.rect.x - m, at.rect.y - m, at.rect.w + 2 * m, at.rect.h + 2 * m};
  // A slow pulse, on the real clock so a paused game's menus pulse too.
  Color c = ringColor;
  // Alpha swings between 0.6 and 1 times that of `ringColor`, about once every 1.26 seconds (2π /
  // 5).
  c.a *= 0.8f + 0.2f * static_cast<float>(std::sin(Time::realtimeSinceStartup * 5.0));
  DrawSprite(r, at.scale, Sprite::Load("ring").get(), c);
}

}  // namespace gw

using gw::UiFocus;
GW_REGISTER_COMPONENT(UiFocus)
