// Bricks and bushes: which machine part knocks them in which level, what a knocked piece does,
// and the level end each knock asks for.
#include "terrain/dwg_collider_enabler.h"

#include "platform/engine.h"
#include "wall_scene.h"

namespace gw::test {
namespace {

// One row of the knock table: the level played, the physics layer of the touching part, the blade
// flag, and whether the piece must give way.
struct KnockCase {
  int level;
  int layer;
  bool bladeLow;  // the blade at or above -4 degrees
  bool knocked;
};

class KnockTable : public WallScene, public testing::WithParamInterface<KnockCase> {};

// The tag is read right after the touch and the object is looked up again 1.1 s later, so a
// knocked piece has to lose its tag at once and be gone by then. The second piece, 5 m off, shows
// that a touch reaches only its own brick.
TEST_P(KnockTable, OnlyThePartOfTheLevelKnocksAPiece) {
  const KnockCase& c = GetParam();
  SetLevel(c.level);
  AddController();
  gm->shovelValueExact = c.bladeLow;
  GameObject* brick = Piece({0, 1, 0});
  GameObject* keep = Piece({5, 1, 0});
  const std::string brickPath = "/" + brick->name;  // the brick itself may be gone below
  Touch(Part(c.layer), {0, 1, 0});
  EXPECT_EQ(brick->tag(), c.knocked ? "Untagged" : "Destructible");
  EXPECT_EQ(keep->tag(), "Destructible");
  w.Seconds(1.1);
  EXPECT_EQ(GameObject::Find(brickPath) == nullptr, c.knocked);
}

// Levels 5 and 16 answer to layer 8, levels 17 and 20 to layer 9. The pair {5, 8, true} and {5, 8,
// false} differs only in the blade flag, which decides the knock there; {17, 9, false} still
// knocks, so the breaker does not depend on it.
INSTANTIATE_TEST_SUITE_P(Levels, KnockTable,
                         testing::Values(KnockCase{5, 8, true, true}, KnockCase{16, 8, true, true},
                                         KnockCase{5, 8, false, false}, KnockCase{5, 9, true, false},
                                         KnockCase{17, 9, false, true}, KnockCase{20, 9, true, true},
                                         KnockCase{17, 8, true, false}, KnockCase{10, 9, true, false},
                                         KnockCase{8, 9, true, false}, KnockCase{1, 8, true, false}));

TEST_F(WallScene, TheBladeCutsABushAwayWhereItStandsAndTheLastCutAsksForParking) {
  SetLevel(5);
  AddController();
  gm->shovelValueExact = true;
  GameObject* a = Piece({0, 1, 0});
  GameObject* b = Piece({5, 1, 0});
  GameObject* blade = Part(DWGColliderEnabler::kBladeLayer);
  Touch(blade, {0, 1, 0});
  EXPECT_TRUE(a->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(a->GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(a->transform().GetChild(0)->gameObject()->activeSelf());
  // Hidden, it must not be met again: its collider is off.
  EXPECT_FALSE(a->GetComponent<BoxCollider>()->enabled());
  EXPECT_NEAR(a->transform().position().y, 1, 1e-4f);
  // The second bush still stands, so the first cut must not end the level.
  EXPECT_FALSE(gm->LevelDone);
  Touch(blade, {5, 1, 0});
  EXPECT_TRUE(gm->LevelDone);
  EXPECT_EQ(TypedNotification(26), "Now Find Parking And Park");
  (void)b;
}

TEST_F(WallScene, ARammedBrickFliesAwayFromWhereThePartTouchedIt) {
  SetLevel(17);
  AddController();
  GameObject* brick = Piece({0, 1, 0});
  // The part comes from the left: its right face reaches into the brick.
  GameObject* part = Part(DWGColliderEnabler::kBreakerLayer, {-0.7f, 1, 0}, {1.2f, 1, 1});
  part->transform().SetPosition({-0.7f, 1, 0});
  w.Seconds(0.05);
  auto* rb = brick->GetComponent<Rigidbody>();
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_FLOAT_EQ(rb->mass, 1);
  EXPECT_FLOAT_EQ(rb->drag, 2);
  EXPECT_FALSE(brick->GetComponent<BoxCollider>()->enabled());
  // Only 0.25 s have passed since the touch: a knocked level 17 brick is gone within 1.1 s, so its
  // motion has to be read before that.
  w.Seconds(0.2);
  EXPECT_GT(rb->velocity().x, 1);
  EXPECT_GT(brick->transform().position().x, 0.05f);
}

TEST_F(WallScene, TheLevelSetsUpTheCollidersOfItsPieces) {
  struct Case {
    int level;
    bool enabled, trigger;
  };
  for (Case c : {Case{10, true, false}, Case{17, true, true}, Case{20, true, true}, Case{5, false, false}}) {
    SCOPED_TRACE(c.level);
    SetLevel(c.level);
    GameObject* go = Make("Piece", nullptr, false);
    auto* box = go->AddComponent<BoxCollider>();
    // Switched off before the component starts, so an enabled box afterwards can only be the
    // component's doing.
    box->SetEnabled(false);
    go->AddComponent<DWGColliderEnabler>();
    go->SetActive(true);
    w.Frames(1);
    EXPECT_EQ(box->enabled(), c.enabled);
    EXPECT_EQ(box->isTrigger, c.trigger);
    // The piece goes, with a frame to take effect, before the next level is set.
    Destroy(go);
    w.Frames(1);
  }
}

TEST_F(WallScene, InLevel8AKnockedBrickDoesNotWinTheLevel) {
  SetLevel(8);
  AddController();
  // Called directly, without a touch: in level 8 the call alone is refused until TaskComplete is
  // set.
  gm->LevelComplete();
  EXPECT_FALSE(gm->LevelDone);
  gm->TaskComplete = true;  // the zone's third stone
  gm->LevelComplete();
  EXPECT_TRUE(gm->LevelDone);
}

}  // namespace
}  // namespace gw::test
