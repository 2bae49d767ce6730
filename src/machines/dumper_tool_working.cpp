#include "machines/dumper_tool_working.h"

namespace gw {

DumperToolWorking* DumperToolWorking::instance = nullptr;

void DumperToolWorking::Describe(Reflection<DumperToolWorking>& r) {
  r.field("Up", &DumperToolWorking::Up).field("Dwon", &DumperToolWorking::Dwon).field("dumperSand", &DumperToolWorking::dumperSand);
}

void DumperToolWorking::Awake() { instance = this; }

void DumperToolWorking::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace gw

using gw::DumperToolWorking;
GW_REGISTER_COMPONENT(DumperToolWorking)
