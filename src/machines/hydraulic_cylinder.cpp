#include "machines/hydraulic_cylinder.h"

#include "platform/game_object.h"

namespace gw {

void HydraulicCylinder::Describe(Reflection<HydraulicCylinder>& r) {
  r.field("from", &HydraulicCylinder::from).field("to", &HydraulicCylinder::to).field("barrel", &HydraulicCylinder::barrel).field("rod", &HydraulicCylinder::rod);
}
GW_REGISTER_COMPONENT(HydraulicCylinder)

void HydraulicCylinder::LateUpdate() {
  Transform* a = from.get();
  Transform* b = to.get();
  if (!a || !b) return;
  Vector3 pa = a->position(), pb = b->position();
  // The pins turn about the same hinge axis; the ram's up is across that axis.
  Vector3 up = a->TransformDirection(vec::up);
  if (Transform* t = barrel.get()) {
    t->SetPosition(pa);
    t->LookAt(pb, up);
  }
  if (Transform* t = rod.get()) {
    t->SetPosition(pb);
    t->LookAt(pa, up);
  }
}

}  // namespace gw
