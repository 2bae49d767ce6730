#pragma once
// Small helpers for the panels the service stand-ins build in code (ad panel, rating dialog,
// update panel): a root canvas above everything, laid-out children, fills, labels, buttons.
#include <string>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/text_anchor.h"

namespace gw {

class Image;
class Text;
class Button;

namespace overlay {

constexpr int kAboveEverything = 10000;
extern const Color kInk;
extern const Color kCard;
extern const Color kAccent;

// A root object with a canvas above every game canvas, kept across scene loads.
GameObject* Root(const std::string& name);
GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                  Vector2 size, Vector2 pivot = {0.5f, 0.5f});
Image* Fill(GameObject* go, const Color& c, const std::string& sprite = "");
Text* Label(GameObject* go, const std::string& text, int size, const Color& c, bool bold = false,
            TextAnchor anchor = TextAnchor::MiddleCenter);
// A rounded button with a label, calling `method` of `target` when clicked.
Button* MakeButton(GameObject* go, const std::string& label, const Color& c, Behaviour* target, const TypeInfo& type,
                   const std::string& method);

}  // namespace overlay
}  // namespace gw
