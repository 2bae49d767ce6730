#pragma once
// The menu until the full front end arrives: a grid of the 20 levels of each mode, open ones
// clickable, that starts the chosen level the way the menu does (mode and level into the store,
// then the play scene).
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class LevelListMenu : public Behaviour {
 public:
  static void Describe(Reflection<LevelListMenu>& r);

  Ref<GameObject> plainGrid;  // its UI rect receives the buttons of mode 0
  Ref<GameObject> snowGrid;   // ... of mode 1
  Ref<AudioSource> music;     // the menu's music, unless the player switched music off

  void Start() override;
  // `code` is mode × 100 + level number, as the buttons are bound.
  void PlayLevel(int code);
  bool IsOpen(int level, int mode) const;

 private:
  void BuildGrid(GameObject* grid, int mode);
};

}  // namespace gw
