// Trigger reports: enter once, stay every step while inside, exit once; who receives them.
#include "physics_fixture.h"

namespace gw::test {
namespace {

// What carries a collider in a crossing: None leaves it without a rigidbody, the other two give it
// one that is simulated or kinematic.
enum class Kind { None, Dynamic, Kinematic };

// One pairing of mover and gate. Exactly one of the two colliders is a trigger: moverIsTrigger
// makes it the ball, otherwise it is the gate.
struct CrossingCase {
  const char* name;
  Kind mover;         // what carries the moving collider
  bool moverIsTrigger;
  Kind gate;          // what carries the collider it passes through
  // True when at least one side has a rigidbody; two bodiless colliders report nothing even while
  // they overlap.
  bool reported;
};

class TriggerCrossing : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

// A 0.5 m ball at 5 m/s passes through a 1 m gate box: about 15 steps of overlap.
TEST_P(TriggerCrossing, ReportsEnterStayExitInOrder) {
  const CrossingCase& c = GetParam();
  GameObject* gate = Object("Gate", {0, 5, 0});
  // The gate takes the opposite of the ball's flag, so the pair is always one trigger and one
  // solid.
  Box(gate, {1, 1, 1}, !c.moverIsTrigger);
  // Every gate kind but None gets a kinematic body here, which keeps the gate in place.
  if (c.gate != Kind::None) Body(gate, 1, true);
  Probe(gate, "gate");

  GameObject* ball = Object("Ball", {-2, 5, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.25f;
  ball->GetComponent<SphereCollider>()->isTrigger = c.moverIsTrigger;
  if (c.mover != Kind::None) {
    Rigidbody* rb = Body(ball, 1, c.mover == Kind::Kinematic);
    rb->useGravity = false;
  }
  ball->AddComponent<Mover>()->velocity = {5, 0, 0};
  Probe(ball, "ball");

  // The overlap lasts while the ball's centre goes from x = -0.75 to 0.75, 1.5 m or 0.3 s. That is
  // 15 steps of 0.02 s, so 60 steps carry the ball 6 m, to x = 4 and well clear of the gate.
  Steps(60);
  if (!c.reported) {
    // The message is built only when the check fails, so front() is never called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front().text;
    return;
  }
  // Both objects must hear the whole sequence, each naming the other. The % stands for the event,
  // so the first pattern becomes "gate:TriggerEnter:Ball".
  for (const char* side : {"gate:%:Ball", "ball:%:Gate"}) {
    std::string s = side;
    // Works on a copy of s, which keeps the % in place for the next event name.
    auto at = [&](const char* kind) { return std::string(s).replace(s.find('%'), 1, kind); };
    EXPECT_EQ(Count(at("TriggerEnter")), 1) << s;
    EXPECT_EQ(Count(at("TriggerExit")), 1) << s;
    int stays = Count(at("TriggerStay"));
    EXPECT_GE(stays, 12) << s;
    EXPECT_LE(stays, 16) << s;
    EXPECT_LT(First(at("TriggerEnter")), First(at("TriggerStay")));
    EXPECT_LT(Last(at("TriggerStay")), First(at("TriggerExit")));
    // A stay on every step between enter and exit, none on the enter step.
    int enterStep = log[First(at("TriggerEnter"))].step, exitStep = log[First(at("TriggerExit"))].step;
    // With enter on step 10 and exit on step 25, the stays fall on steps 11 to 24, which makes 14.
    EXPECT_EQ(stays, exitStep - enterStep - 1) << s;
  }
  // A pair with a trigger in it must not be reported as a collision as well.
  EXPECT_EQ(Count("gate:CollisionEnter:Ball"), 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerCrossing,
                         ::testing::Values(CrossingCase{"DynamicThroughStaticTrigger", Kind::Dynamic, false, Kind::None, true},
                                           CrossingCase{"KinematicThroughStaticTrigger", Kind::Kinematic, false, Kind::None, true},
                                           CrossingCase{"DynamicTriggerThroughStaticBox", Kind::Dynamic, true, Kind::None, true},
                                           CrossingCase{"KinematicTriggerThroughKinematic", Kind::Kinematic, true, Kind::Kinematic, true},
                                           CrossingCase{"NoBodyOnEitherSide", Kind::None, false, Kind::None, false},
                                           CrossingCase{"StaticTriggerThroughStaticBox", Kind::None, true, Kind::None, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cart has the body but no collider, its child has the collider but no body. The zone's event
// reaches both objects, while the zone is told only of the child that owns the collider.
TEST_F(PhysicsTest, ChildTriggerReportsToItsObjectAndToTheBodyObject) {
  GameObject* zone = Object("Zone", {0, 0.5f, 0});
  Box(zone, {2, 1, 2}, true);
  GameObject* cart = Object("Cart", {-4, 0.5f, 0});
  Rigidbody* rb = Body(cart);
  rb->useGravity = false;
  cart->AddComponent<Mover>()->velocity = {4, 0, 0};
  GameObject* bumper = Object("Bumper", {-3.5f, 0.5f, 0}, cart);
  Box(bumper, {0.2f, 0.2f, 0.2f});
  Probe(cart, "cart");
  Probe(bumper, "bumper");
  Probe(zone, "zone");

  // The bumper's front face meets the zone at x = -1 after 2.4 m, about 30 steps. After 45 steps
  // its centre is near x = 0.1, still inside, so one enter is expected.
  Steps(45);
  EXPECT_EQ(Count("cart:TriggerEnter:Zone"), 1);
  EXPECT_EQ(Count("bumper:TriggerEnter:Zone"), 1);
  EXPECT_EQ(Count("zone:TriggerEnter:Bumper"), 1);
  EXPECT_EQ(Count("zone:TriggerEnter:Cart"), 0);  // the cart object itself has no collider
}

// Disabling the receiver on one side must not silence the other. The two start out overlapping, so
// the first of the three steps reports enter and the other two report stay.
TEST_F(PhysicsTest, DisabledComponentsHearNothing) {
  GameObject* zone = Object("Zone", {0, 0, 0});
  Box(zone, {2, 2, 2}, true);
  Probe(zone, "zone")->SetEnabled(false);
  GameObject* ball = Object("Ball", {0, 0, 0});
  ball->AddComponent<SphereCollider>();
  Body(ball)->useGravity = false;
  Probe(ball, "ball");
  Steps(3);
  EXPECT_EQ(Count("zone:TriggerEnter:Ball"), 0);
  EXPECT_EQ(Count("ball:TriggerEnter:Zone"), 1);
  EXPECT_EQ(Count("ball:TriggerStay:Zone"), 2);
}

// Switching off a collider or its object ends the overlap without an exit report, so receivers
// that count enters against exits cannot rely on the exit here.
TEST_F(PhysicsTest, ColliderSwitchedOffInsideEndsSilentlyAndEntersAgainWhenBack) {
  GameObject* zone = Object("Zone", {0, 0, 0});
  BoxCollider* gate = Box(zone, {2, 2, 2}, true);
  Probe(zone, "zone");
  GameObject* ball = Object("Ball", {0, 0, 0});
  ball->AddComponent<SphereCollider>();
  Body(ball)->useGravity = false;

  Steps(3);
  gate->SetEnabled(false);
  Steps(3);
  EXPECT_EQ(Count("zone:TriggerExit:Ball"), 0);
  int staysWhileOff = Count("zone:TriggerStay:Ball");
  Steps(2);
  EXPECT_EQ(Count("zone:TriggerStay:Ball"), staysWhileOff);
  gate->SetEnabled(true);
  Steps(2);
  // The pair was forgotten while the collider was off, so the overlap counts as new and adds a
  // second enter to the first.
  EXPECT_EQ(Count("zone:TriggerEnter:Ball"), 2);

  ball->SetActive(false);
  Steps(2);
  EXPECT_EQ(Count("zone:TriggerExit:Ball"), 0);
}

// Both checkpoints overlap the car from the start, so their enter handlers run while reports are
// being handed out. Switching off one must neither drop the other's report nor the car's own, and
// no stay may follow from an inactive checkpoint.
TEST_F(PhysicsTest, ReportHandlersMaySwitchObjectsOff) {
  // Checkpoints switch themselves off when a vehicle enters them.
  struct SwitchOff : Behaviour {
    void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
  };
  GameObject* a = Object("CheckA", {0, 0, 0});
  Box(a, {1, 1, 1}, true);
  a->AddComponent<SwitchOff>();
  GameObject* b = Object("CheckB", {0.2f, 0, 0});
  Box(b, {1, 1, 1}, true);
  b->AddComponent<SwitchOff>();
  GameObject* car = Object("Car", {0, 0, 0});
  car->AddComponent<SphereCollider>();
  Body(car)->useGravity = false;
  Probe(car, "car");
  Steps(3);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(Count("car:TriggerEnter:CheckA"), 1);
  EXPECT_EQ(Count("car:TriggerStay:CheckA") + Count("car:TriggerStay:CheckB"), 0);
}

// The box reaches down to y = -0.05, just below the ground surface at 0, and its kinematic body
// keeps it there. Unlike switching the collider off, making it solid does report an exit.
TEST_F(PhysicsTest, TurningATriggerSolidEndsTheTriggerPair) {
  Ground(0);
  GameObject* zone = Object("Zone", {0, 0.45f, 0});
  BoxCollider* box = Box(zone, {1, 1, 1}, true);
  Body(zone, 1, true);
  Probe(zone, "zone");
  Steps(3);
  EXPECT_EQ(Count("zone:TriggerEnter:Ground"), 1);
  box->isTrigger = false;
  Steps(3);
  EXPECT_EQ(Count("zone:TriggerExit:Ground"), 1);
}

}  // namespace
}  // namespace gw::test
