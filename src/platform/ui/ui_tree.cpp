/*
 * Flattens the active canvases into one list of laid-out nodes and searches it for what a pointer
 * hits. The order of Collect matters to both uses: painting runs forward through the list and
 * TargetAt backward, so what is drawn last is hit first.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_graphic.h"

namespace gw {

namespace {
void Walk(GameObject* go, const UiLayout& layout, std::vector<UiNode>& out) {
  out.push_back({go, layout});
  for (Transform* child : go->transform().children()) {
    GameObject* c = child->gameObject();
    if (!c->activeSelf() || c->destroyed()) continue;
    const UiRect* r = c->GetComponent<UiRect>();
    Walk(c, r ? r->Place(layout) : layout, out);
  }
}

bool StopsPointer(const GameObject* go) {
  for (auto& c : go->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (dynamic_cast<PointerTarget*>(c.get())) return true;
    if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->BlocksPointer()) return true;
  }
  return false;
}
}  // namespace

std::vector<UiNode> UiTree::Collect() {
  std::vector<Canvas*> roots;
  for (Behaviour* b : Engine::Get().FindComponents("Canvas")) {
    auto* c = dynamic_cast<Canvas*>(b);
    // Only a canvas that is its own root starts a walk; one nested below is reached from above,
    // and starting there too would list its nodes twice.
    if (c && c->isActiveAndEnabled() && Canvas::RootOf(c->gameObject()) == c) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UiNode> nodes;
  for (Canvas* c : roots) Walk(c->gameObject(), c->RootLayout(), nodes);
  return nodes;
}

Behaviour* UiTree::TargetAt(const std::vector<UiNode>& nodes, const Vector2& p) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->layout.rect.Contains(p) || !StopsPointer(it->object)) continue;
    for (const Transform* t = &it->object->transform(); t; t = t->parent()) {
      for (auto& c : t->gameObject()->components()) {
        auto* target = dynamic_cast<PointerTarget*>(c.get());
        // A blocking label inside a button climbs to that button. A target that is not
        // interactable ends the search with null, so the press never falls through to a control
        // behind it.
        if (target && c->isActiveAndEnabled()) return target->Interactable() ? c.get() : nullptr;
      }
      if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return nullptr;
  }
  return nullptr;
}

}  // namespace gw
