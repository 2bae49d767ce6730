#pragma once
// Paints the shown terrain with the dug-earth layer (layer 1) under the excavator's bucket while
// it digs. Weights stay within 0..1 and sum to 1 at every touched sample. The whole weight map is
// kept as it was at start and written back when the component is switched off or destroyed and
// when the game quits, so no paint carries into the next play.
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/physics/terrain_data.h"
#include "platform/ref.h"
#include "platform/reflection.h"
#include "platform/render/texture2d.h"

namespace gw {

class TextureChanger : public Behaviour {
 public:
  static void Describe(Reflection<TextureChanger>& r);
  static constexpr int kDugLayer = 1;

  TerrainData::AlphaKeep saved;
  std::shared_ptr<TerrainData> tData;
  std::shared_ptr<Texture2D> tex;
  int xRes = 0;
  int yRes = 0;
  int x = 0, y = 0, z = 0;
  std::vector<Color> craterData;
  int layers = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void Restore();
  Ref<Transform> corner_;
  bool captured_ = false;
};

}  // namespace gw
