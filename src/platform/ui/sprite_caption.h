#pragma once
// A caption that names what an image shows: while `image` shows sprites[i], the Text on this
// object reads texts[i] (an end panel's "Level complete" over the tick, "Time up" over the cross).
// With a sprite not listed the text stays as it is.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui/image.h"

namespace gw {

class SpriteCaption : public Behaviour {
 public:
  static void Describe(Reflection<SpriteCaption>& r);

  Ref<Image> image;
  std::vector<std::string> sprites;
  std::vector<std::string> texts;  // one for each of `sprites`

  void LateUpdate() override;
};

}  // namespace gw
