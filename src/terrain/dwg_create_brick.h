#pragma once
// Builds the box mesh of one brick: six faces of four vertices each, every vertex carrying its
// face's normal, the texture repeated once per face.
#include "platform/game_object.h"

namespace gw {

class DWGCreateBrick {
 public:
  // Gives `newPiece` a mesh renderer holding the brick of that length (x), width (y) and
  // height (z).
  static void CreateBrick(GameObject* newPiece, float length, float width, float height);
};

}  // namespace gw
