#pragma once
// How the bricks and bushes of a level may be knocked: the numbers of each kind the level rules
// name, read afresh at every event.
namespace gw {

struct WallRules {
  bool bladeCuts;        // layer-8 contact with the lowered blade removes the piece
  bool ramKnocks;        // layer-9 contact blasts the piece away
  bool enableCollider;   // the piece's collider is switched on when it starts
  bool colliderTrigger;  // ... and made a trigger
  bool blastIgnored;     // a machine part's blast leaves every piece alone
  float blastRadius;     // the blast of a machine part: reach in metres
  float blastForce;
  bool tunesBlast;       // the blast takes these numbers instead of the machine part's own
};

// The rules of level 1..20; any other number gets a level where nothing is knocked.
const WallRules& WallRulesFor(int level);

}  // namespace gw
