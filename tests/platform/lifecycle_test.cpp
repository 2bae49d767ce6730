/*
 * Pins down when the engine calls a component's steps, in what order, and how objects are found
 * and destroyed. Tests build objects in a TestWorld, advance it by frames or seconds, and compare
 * the lines LifecycleProbe left in the shared CallLog. Changes of activation show in the log at
 * once, whereas Start and the updates need a frame, and Destroy takes effect only when a frame
 * ends.
 */
#include <gtest/gtest.h>

#include "platform/lifecycle_probe.h"

namespace gw::test {
namespace {

class Lifecycle : public ::testing::Test {
 protected:
  // The log outlives a single test. It is cleared after the fixture's world has been built, so
  // each test body starts with an empty one.
  void SetUp() override { CallLog::Clear(); }
  TestWorld w;
  // Labelled before it wakes, so its own steps are logged under its label.
  LifecycleProbe* Probe(GameObject* go, const std::string& label) {
    // An object that was already inactive stays so, and its probe logs nothing yet. On an active
    // one, switching off and on also sends OnDisable and OnEnable to the components it already
    // had.
    bool wasActive = go->activeSelf();
    go->SetActive(false);
    auto* p = go->AddComponent<LifecycleProbe>();
    p->label = label;
    go->SetActive(wasActive);
    return p;
  }
};

TEST_F(Lifecycle, SceneLoadWakesEverythingBeforeAnyStartAndStartsBeforeTheFirstUpdate) {
  // Load returns an error text, and an empty one means success.
  ASSERT_EQ("", w.Load(R"({"objects": [
      {"name": "A", "components": [{"type": "LifecycleProbe", "label": "a", "logFrames": true}]},
      {"name": "B", "components": [{"type": "LifecycleProbe", "label": "b", "logFrames": true}]}]})"));
  w.Frames(1);
  // Awake and OnEnable run as a pair per object, while Start, Update and LateUpdate each go
  // through both objects before the next step begins. FixedUpdate is missing although logFrames is
  // on: the first frame holds no physics step.
  std::vector<std::string> expected = {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start",
                                       "b:Start", "a:Update",   "b:Update", "a:LateUpdate", "b:LateUpdate"};
  EXPECT_EQ(expected, CallLog::Lines());
}

TEST_F(Lifecycle, AwakeRunsForADisabledComponentButEnableAndStartWaitForIt) {
  GameObject* go = w.Create("Go");
  go->SetActive(false);
  LifecycleProbe* p = Probe(go, "p");
  // Disabled while the object is still inactive, so the activation below meets a component that
  // may wake but not be enabled.
  p->SetEnabled(false);
  EXPECT_TRUE(CallLog::Lines().empty()) << "nothing runs on an inactive object";
  go->SetActive(true);
  EXPECT_EQ(std::vector<std::string>{"p:Awake"}, CallLog::Lines());
  w.Frames(2);
  EXPECT_EQ(0, p->frames);
  p->SetEnabled(true);
  // OnEnable comes from within SetEnabled, before any frame; Start waits for the next frame, which
  // also brings the first Update.
  EXPECT_EQ(1, CallLog::Count("p:OnEnable"));
  w.Frames(1);
  EXPECT_EQ(1, CallLog::Count("p:Start"));
  EXPECT_EQ(1, p->frames);
}

TEST_F(Lifecycle, ActivationFollowsTheHierarchy) {
  GameObject* parent = w.Create("Parent");
  GameObject* child = w.Create("Child", parent);
  LifecycleProbe* p = Probe(child, "c");
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // Logged straight from the parent's SetActive, with no frame in between.
  EXPECT_EQ(1, CallLog::Count("c:OnDisable"));
  w.Frames(1);
  EXPECT_EQ(0, p->frames) << "no frame step under an inactive parent";
  child->SetActive(false);
  parent->SetActive(true);
  // The one OnEnable is from Probe's own activation, so the parent's return added none.
  EXPECT_EQ(1, CallLog::Count("c:OnEnable")) << "a child switched off itself stays off";
  child->SetActive(true);
  EXPECT_EQ(2, CallLog::Count("c:OnEnable"));
  // Waking happens once in a component's life, however often it is enabled again.
  EXPECT_EQ(1, CallLog::Count("c:Awake"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* go = w.Create("Doomed");
  go->SetTag("Destructible");
  LifecycleProbe* p = Probe(go, "d");
  // Refs turn false when their target is destroyed, which makes them usable after the frame that
  // leaves the raw pointers dangling.
  Ref<GameObject> ref = go;
  Ref<LifecycleProbe> pref = p;
  w.Frames(1);
  Destroy(go);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(go, GameObject::FindWithTag("Destructible"));
  w.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  EXPECT_EQ(nullptr, GameObject::FindWithTag("Destructible"));
  EXPECT_LT(CallLog::IndexOf("d:OnDisable"), CallLog::IndexOf("d:OnDestroy"));
}

TEST_F(Lifecycle, DelayedDestroyWaitsOnTheScaledClock) {
  GameObject* go = w.Create("Later");
  Ref<GameObject> ref = go;
  Destroy(go, 1.0f);
  // Only scaled time counts towards the delay: 0.5 s here, nothing during the 2 s at scale 0, then
  // 0.6 s more, which passes the 1 s asked for.
  w.Seconds(0.5);
  EXPECT_TRUE(ref);
  Time::timeScale = 0;
  w.Seconds(2);
  EXPECT_TRUE(ref) << "a paused game does not run the delay";
  // The scale is global, so leaving it at 0 would freeze whatever runs next.
  Time::timeScale = 1;
  w.Seconds(0.6);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheRest) {
  GameObject* go = w.Create("Go");
  LifecycleProbe* a = Probe(go, "a");
  LifecycleProbe* b = Probe(go, "b");
  Ref<LifecycleProbe> ra = a;
  Destroy(a);
  w.Frames(1);
  EXPECT_FALSE(ra);
  ASSERT_EQ(1u, go->components().size());
  EXPECT_EQ(b, go->GetComponent<LifecycleProbe>());
  EXPECT_EQ(1, CallLog::Count("a:OnDestroy"));
  EXPECT_EQ(0, CallLog::Count("b:OnDestroy"));
}

// Only Update is its own: the engine's other per-frame steps fall back to the base versions.
class UpdateOnly : public Behaviour {
 public:
  std::string label;
  void Update() override { CallLog::Add(label + ":Update"); }
};

TEST_F(Lifecycle, ComponentsWithoutAStepStayOutOfItsOrderWhileOthersComeAndGo) {
  Time::fixedDeltaTime = 1.0f / 60.0f;  // one physics step a frame
  GameObject* go = w.Create("Go");
  LifecycleProbe* a = Probe(go, "a");
  a->logFrames = true;
  go->AddComponent<UpdateOnly>()->label = "u";
  LifecycleProbe* b = Probe(go, "b");
  b->logFrames = true;
  // Two frames get Start and the first physics step out of the way; after the clear, one ordinary
  // frame is measured.
  w.Frames(2);
  CallLog::Clear();
  w.Frames(1);
  // u appears under Update alone, in its place between a and b, because it overrides no other
  // step.
  EXPECT_EQ((std::vector<std::string>{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "u:Update", "b:Update",
                                      "a:LateUpdate", "b:LateUpdate"}),
            CallLog::Lines());

  Destroy(a);
  w.Frames(1);
  GameObject* later = w.Create("Later");
  later->AddComponent<UpdateOnly>()->label = "v";
  CallLog::Clear();
  w.Frames(1);
  // With a gone the others keep their relative order, and the newcomer v runs after b.
  EXPECT_EQ((std::vector<std::string>{"b:FixedUpdate", "u:Update", "b:Update", "v:Update", "b:LateUpdate"}),
            CallLog::Lines());
}

TEST_F(Lifecycle, FindWithTagSeesOnlyActiveObjects) {
  GameObject* shown = w.Create("Shown");
  GameObject* hidden = w.Create("Hidden");
  shown->SetTag("CheckPoint");
  hidden->SetTag("CheckPoint");
  hidden->SetActive(false);
  // Both objects carry the tag; hidden is left out purely for being inactive.
  EXPECT_EQ(std::vector<GameObject*>{shown}, GameObject::FindObjectsWithTag("CheckPoint"));
  shown->SetActive(false);
  EXPECT_EQ(nullptr, GameObject::FindWithTag("CheckPoint"));
}

TEST_F(Lifecycle, TagSearchesKeepCreationOrderThroughRetagsCopiesAndDestruction) {
  GameObject* first = w.Create("First");
  GameObject* second = w.Create("Second");
  GameObject* third = w.Create("Third");
  third->SetTag("Player");
  first->SetTag("Player");  // tagged last, still found first: creation order counts
  EXPECT_EQ(first, GameObject::FindWithTag("Player"));
  EXPECT_EQ((std::vector<GameObject*>{first, third}), GameObject::FindObjectsWithTag("Player"));
  // second was never given a tag, so this also shows that a new object starts as "Untagged".
  EXPECT_EQ(std::vector<GameObject*>{second}, GameObject::FindObjectsWithTag("Untagged"));

  first->SetTag("Untagged");
  EXPECT_EQ(third, GameObject::FindWithTag("Player"));
  // Going back to an earlier tag puts first ahead of second again, by creation order, rather than
  // at the end.
  EXPECT_EQ((std::vector<GameObject*>{first, second}), GameObject::FindObjectsWithTag("Untagged"));

  GameObject* copy = Instantiate(third);
  EXPECT_EQ("Player", copy->tag());
  EXPECT_EQ((std::vector<GameObject*>{third, copy}), GameObject::FindObjectsWithTag("Player"));

  // Keeps the object's memory alive past its destruction, so that calling SetTag on third below is
  // valid.
  std::shared_ptr<GameObject> kept = SharedOf(third);
  Destroy(third);
  w.Frames(1);
  EXPECT_EQ(copy, GameObject::FindWithTag("Player"));
  third->SetTag("Player");  // a destroyed object never comes back into the searches
  EXPECT_EQ(std::vector<GameObject*>{copy}, GameObject::FindObjectsWithTag("Player"));
  EXPECT_EQ(nullptr, GameObject::FindWithTag("NoSuchTag"));
}

TEST_F(Lifecycle, FindComponentsListsTheLiveOnesOfATypeInCreationOrder) {
  GameObject* one = w.Create("One");
  GameObject* two = w.Create("Two");
  LifecycleProbe* a = Probe(two, "a");
  two->AddComponent<UpdateOnly>();
  LifecycleProbe* b = Probe(one, "b");
  LifecycleProbe* c = Probe(two, "c");
  // Runs the search anew at each call, by the registered type name.
  auto found = [] { return Engine::Get().FindComponents("LifecycleProbe"); };
  // Order follows the creation of the components, not of their objects: b sits on the older object
  // yet comes after a.
  EXPECT_EQ((std::vector<Behaviour*>{a, b, c}), found());
  Destroy(b);
  EXPECT_EQ((std::vector<Behaviour*>{a, b, c}), found()) << "still there until the end of the frame";
  w.Frames(1);
  EXPECT_EQ((std::vector<Behaviour*>{a, c}), found());
  // Needs no frame, unlike Destroy, and takes a and c away together with their object.
  Engine::Get().DestroyImmediate(two);
  EXPECT_TRUE(found().empty());
  EXPECT_TRUE(Engine::Get().FindComponents("NoSuchType").empty());
}

TEST_F(Lifecycle, PhysicsStepsFollowTheScaledClock) {
  struct Case {
    float scale;
    double seconds;
    int steps;
  };
  // The counts follow from a step of 0.02 s: 1 s at scale 0.5 is 0.5 s of game time, or 25 steps,
  // and 0.5 s at scale 2 is 1 s, or 50.
  for (Case c : {Case{1, 1.0, 50}, Case{0.5f, 1.0, 25}, Case{0, 1.0, 0}, Case{2, 0.5, 50}}) {
    // Clears away the previous case's object, so each case runs with a single probe.
    Engine::Get().DestroyAll();
    GameObject* go = w.Create("P");
    LifecycleProbe* p = Probe(go, "p");
    w.Frames(1);  // start it
    int before = p->fixedSteps;
    Time::timeScale = c.scale;
    w.Seconds(c.seconds);
    Time::timeScale = 1;
    // One step either way is allowed, since the measured span need not begin or end exactly on a
    // step.
    EXPECT_NEAR(c.steps, p->fixedSteps - before, 1) << "scale " << c.scale;
  }
}

TEST_F(Lifecycle, ApplicationEventsReachLiveComponentsOnly) {
  LifecycleProbe* on = Probe(w.Create("On"), "on");
  LifecycleProbe* off = Probe(w.Create("Off"), "off");
  off->SetEnabled(false);
  (void)on;
  w.engine.SendApplicationPause(true);
  w.engine.SendApplicationPause(false);
  w.engine.SendApplicationQuit();
  EXPECT_EQ(1, CallLog::Count("on:Pause(true)"));
  EXPECT_EQ(1, CallLog::Count("on:Pause(false)"));
  EXPECT_EQ(1, CallLog::Count("on:Quit"));
  // The object is active and the component exists; being disabled is enough to miss the event.
  EXPECT_EQ(0, CallLog::Count("off:Pause(true)"));
}

}  // namespace
}  // namespace gw::test
