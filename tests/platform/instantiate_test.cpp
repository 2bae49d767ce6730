/*
 * Checks what Instantiate carries over to a copy and when that copy wakes. A small tree is built
 * with LifecycleProbe components, copied, and the copy compared field by field, with CallLog
 * showing which lifecycle steps ran. The log is shared between tests, so those that count lines
 * clear it first.
 */
#include <gtest/gtest.h>

#include "platform/lifecycle_probe.h"

namespace gw::test {
namespace {

TEST(Instantiate, CopiesTheTreeWithFieldsAndRemapsReferencesInsideIt) {
  CallLog::Clear();
  TestWorld w;
  GameObject* outside = w.Create("Outside");
  GameObject* truck = w.Create("dumper truck");
  truck->SetTag("Player");
  truck->layer = 8;
  GameObject* bed = w.Create("Bed", truck);
  bed->transform().localPosition = {0, 1, -2};
  auto* probe = truck->AddComponent<LifecycleProbe>();
  probe->label = "truck";
  probe->count = 7;
  probe->words = {"a", "b"};
  probe->other = bed;        // inside the tree: must point at the copy's bed
  probe->anchor = &outside->transform();  // outside: must stay
  auto* bedProbe = bed->AddComponent<LifecycleProbe>();
  bedProbe->label = "bed";
  probe->partner = bedProbe;
  probe->group = {truck, outside};
  // The copies carry the same labels as the originals, so the log is emptied again to make the
  // counts below cover the Instantiate call alone.
  CallLog::Clear();

  GameObject* copy = Instantiate(truck, Vector3(5, 0, 0), QuatFromEuler({0, 90, 0}));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("dumper truck(Clone)", copy->name);
  EXPECT_EQ("Player", copy->tag());
  EXPECT_EQ(8, copy->layer);
  // This also proves that fields are copied before Awake: a probe woken earlier would have logged
  // its default label, "probe:Awake".
  EXPECT_EQ(1, CallLog::Count("truck:Awake")) << "the copy woke inside the call";
  EXPECT_EQ(1, CallLog::Count("bed:OnEnable"));

  auto* cp = copy->GetComponent<LifecycleProbe>();
  ASSERT_NE(nullptr, cp);
  EXPECT_NE(probe, cp);
  EXPECT_EQ(7, cp->count);
  EXPECT_EQ(probe->words, cp->words);
  Transform* copyBed = copy->transform().Find("Bed");
  ASSERT_NE(nullptr, copyBed);
  EXPECT_EQ(copyBed->gameObject(), cp->other.get());
  EXPECT_EQ(&outside->transform(), cp->anchor.get());
  EXPECT_EQ(copyBed->gameObject()->GetComponent<LifecycleProbe>(), cp->partner.get());
  // List elements are remapped one by one: truck, the root of the copied tree, becomes the copy,
  // while outside is kept.
  EXPECT_EQ(copy, cp->group[0].get());
  EXPECT_EQ(outside, cp->group[1].get());
  EXPECT_NEAR(5, copy->transform().position().x, 1e-5);
  // The bed sits 2 m behind the truck: turned a quarter, that is 2 m towards -x.
  EXPECT_NEAR(3, copyBed->position().x, 1e-4);
}

TEST(Instantiate, AnInactiveTemplateGivesAnInactiveCopyThatDoesNotWake) {
  CallLog::Clear();
  TestWorld w;
  GameObject* t = w.Create("Template");
  // AddComponent wakes the probe before the label is set, so the template's own Awake is logged as
  // "probe:Awake" and "t:Awake" can come only from the copy.
  t->AddComponent<LifecycleProbe>()->label = "t";
  t->SetActive(false);
  GameObject* copy = Instantiate(t);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(0, CallLog::Count("t:Awake"));
  copy->SetActive(true);
  EXPECT_EQ(1, CallLog::Count("t:Awake"));
}

TEST(Instantiate, KeepsTheEnabledFlagsOfComponents) {
  TestWorld w;
  GameObject* t = w.Create("T");
  t->AddComponent<LifecycleProbe>()->SetEnabled(false);
  GameObject* copy = Instantiate(t);
  // The enabled flag is not among the fields LifecycleProbe::Describe lists, so it has to survive
  // separately from them.
  EXPECT_FALSE(copy->GetComponent<LifecycleProbe>()->enabled());
}

}  // namespace
}  // namespace gw::test
