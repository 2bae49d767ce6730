#pragma once
// The level's job in one line at the top of the screen, from data/settings/objectives.json, shown
// from the end of the cut scene on, whatever machine or worker is in play.
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui/text.h"

namespace gw {

class ObjectiveLine : public Behaviour {
 public:
  static void Describe(Reflection<ObjectiveLine>& r);

  Ref<GameObject> band;  // the strip behind the line, switched with it
  Ref<Text> line;

  void Start() override;
  void Update() override;
};

}  // namespace gw
