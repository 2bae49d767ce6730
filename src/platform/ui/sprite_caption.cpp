/*
 * Finds the image's sprite name in one list and shows the text at the same index of the other.
 */
#include "platform/ui/sprite_caption.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/text.h"

namespace gw {

void SpriteCaption::Describe(Reflection<SpriteCaption>& r) {
  r.field("image", &SpriteCaption::image).field("sprites", &SpriteCaption::sprites).field("texts", &SpriteCaption::texts);
}
GW_REGISTER_COMPONENT(SpriteCaption)

void SpriteCaption::LateUpdate() {
  Text* text = GetComponent<Text>();
  if (!text || !image || !image->sprite) return;
  auto it = std::find(sprites.begin(), sprites.end(), image->sprite->name);
  size_t i = static_cast<size_t>(it - sprites.begin());
  // The iterator test rejects unlisted names even if texts is the longer list; the index test
  // covers a shorter one.
  if (it != sprites.end() && i < texts.size()) text->text = texts[i];
}

}  // namespace gw
