/*
 * Builds UI objects in code for panels that belong to no scene. Root makes the canvas object,
 * Child hangs positioned rectangles below it, and Fill, Label and MakeButton add the visible parts
 * to an object the caller has already made. The returned pointers let callers adjust a part later,
 * as UpdatePanel does with its bar.
 */
#include "platform/services/overlay_builder.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace gw::overlay {

const Color kInk{0.12f, 0.13f, 0.16f, 1};
const Color kCard{0.93f, 0.93f, 0.9f, 1};
const Color kAccent{0.98f, 0.78f, 0.15f, 1};

GameObject* Root(const std::string& name) {
  GameObject* root = Engine::Get().CreateObject(name);
  Engine::Get().DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortOrder = kAboveEverything;
  return root;
}

GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                  Vector2 size, Vector2 pivot) {
  GameObject* go = Engine::Get().CreateObject(name, &parent->transform());
  auto* r = go->AddComponent<UiRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  r->pivot = pivot;
  return go;
}

Image* Fill(GameObject* go, const Color& c, const std::string& sprite) {
  auto* img = go->AddComponent<Image>();
  img->color = c;
  // With no sprite name the image gets only its colour.
  if (!sprite.empty()) img->sprite = Sprite::Load(sprite);
  return img;
}

Text* Label(GameObject* go, const std::string& text, int size, const Color& c, bool bold, TextAnchor anchor) {
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  t->bold = bold;
  t->alignment = anchor;
  return t;
}

// The method is looked up by name in the type's reflection data, so it must be registered there,
// as RatingDialog::Describe does for Rate and NotNow. The background goes on the object itself and
// the label on a child.
Button* MakeButton(GameObject* go, const std::string& label, const Color& c, Behaviour* target, const TypeInfo& type,
                   const std::string& method) {
  Fill(go, c, "rounded");
  Label(Child(go, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), label, 24, kInk, true);
  auto* button = go->AddComponent<Button>();
  Binding b;
  b.target = target;
  b.method = type.FindMethod(method);
  b.text = type.name + "." + method;
  button->onClick.push_back(b);
  return button;
}

}  // namespace gw::overlay
