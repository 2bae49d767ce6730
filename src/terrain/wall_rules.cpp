/*
 * The level's knock kind picks one of six constant rule sets, returned by reference and valid for
 * the whole run.
 */
#include "terrain/wall_rules.h"

#include "common/level_rules.h"

namespace gw {

namespace {

// Values follow the field order of WallRules. Where the last one is false, DWGDestroyer keeps its
// own radius and force, and the 2 and 50 go unused there.
constexpr WallRules kPlain{false, false, false, false, false, 2, 50, false};
constexpr WallRules kBushes{true, false, false, false, true, 2, 50, false};
constexpr WallRules kExcavatorWalls{false, false, true, false, false, 2, 50, false};
constexpr WallRules kStones{false, false, false, false, false, 3, 50, true};
constexpr WallRules kNewBlade{false, true, true, true, false, 2, 100, true};
constexpr WallRules kRamWalls{false, true, true, true, false, 2, 50, false};

}  // namespace

const WallRules& WallRulesFor(int level) {
  switch (RulesOf(level).knock) {
    case Knock::BladeCutsBushes: return kBushes;
    case Knock::ExcavatorWalls: return kExcavatorWalls;
    case Knock::Stones: return kStones;
    case Knock::NewBladeWalls: return kNewBlade;
    case Knock::RamWalls: return kRamWalls;
    case Knock::Nothing: break;
  }
  // Knock::Nothing and any value without a case end here.
  return kPlain;
}

}  // namespace gw
