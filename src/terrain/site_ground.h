#pragma once
// A level's own ground: the patches below its "Ground" object (a gravel yard, a dirt field, a
// strip of paving) are painted onto the shown terrain's weight map while the level is played.
// The play scene holds a copy of every level's ground from its start, so the opening shot shows
// the site; the level's group carries its ground too, which paints only when no copy has. The map
// as it was is written back when the painting ground goes off or away, so no site's look carries
// into another level or the next play. It paints at its start, after the dig paint has kept the
// map as the file made it, so both put back the same map.
#include <memory>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics/terrain_data.h"
#include "platform/reflection.h"

namespace gw {

// One painted area: a rectangle (or the ellipse inside it) of `size` metres, centred on its
// object and turned with its object's heading, of texture layer `layer`, fading over `edge`
// metres at its rim.
class GroundPatch : public Behaviour {
 public:
  static void Describe(Reflection<GroundPatch>& r);

  int layer = 2;
  Vector2 size{10, 10};
  bool round = false;
  float edge = 1.5f;

  // How much of the patch covers a point given in its own frame (along its heading and across
  // it, from its centre): 1 inside, 0 beyond the rim.
  float Cover(const Vector3& local) const;
};

class SiteGround : public Behaviour {
 public:
  static void Describe(Reflection<SiteGround>& r);

  int level = 0;  // the level whose ground this is

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Restore();
  static SiteGround* painting_;  // the ground painted now, if any
  std::shared_ptr<TerrainData> data_;
  TerrainData::AlphaKeep saved_;  // the map as it was before the paint
  int savedX_ = 0, savedZ_ = 0, savedWidth_ = 0, savedHeight_ = 0;  // the painted rectangle
};

}  // namespace gw
