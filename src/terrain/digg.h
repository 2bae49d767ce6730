#pragma once
// Lowers the shown terrain under the excavator's bucket while it digs: every frame the brush's
// alpha, times the dig depth, is taken off the heights around the dig point. The whole height
// map is kept as it was at start and written back when the component is switched off or
// destroyed and when the game quits, so no dig outlives the play.
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/physics/terrain_data.h"
#include "platform/ref.h"
#include "platform/reflection.h"
#include "platform/render/texture2d.h"

namespace gw {

class Digg : public Behaviour {
 public:
  static void Describe(Reflection<Digg>& r);

  // Normalised height (of the terrain's height) taken off per 1/60 s where the brush is opaque.
  float DepthofDigg = 0.001f;
  std::shared_ptr<TerrainData> tData;
  TerrainData::HeightKeep saved;
  std::shared_ptr<Texture2D> DiggTexture;
  int xRes = 0;
  int yRes = 0;
  std::vector<Color> craterData;
  int i = 0, j = 0;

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
