// A panel's title follows the picture on it.
#include <gtest/gtest.h>

#include "platform/ui/sprite.h"
#include "platform/ui/sprite_caption.h"
#include "platform/ui/text.h"
#include "test_world.h"

namespace gw::test {
namespace {

// sprites and texts are matched by index, so "close" at index 1 gives "Time up". "star" is in
// neither list and leaves the last title standing.
TEST(SpriteCaption, TheTitleNamesTheSpriteShown) {
  TestWorld w;
  auto* badge = w.Create("Badge")->AddComponent<Image>();
  GameObject* title = w.Create("Title");
  auto* text = title->AddComponent<Text>();
  auto* caption = title->AddComponent<SpriteCaption>();
  caption->image = badge;
  caption->sprites = {"check", "close"};
  caption->texts = {"Level complete", "Time up"};
  for (auto [sprite, expected] : {std::pair{"check", "Level complete"}, {"close", "Time up"}, {"star", "Time up"}}) {
    badge->sprite = Sprite::Load(sprite);
    // The caption picks up the changed sprite when a frame runs, not at the assignment.
    w.Frames(1);
    EXPECT_EQ(expected, text->text) << sprite;
  }
}

}  // namespace
}  // namespace gw::test
