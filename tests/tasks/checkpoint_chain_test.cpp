/*
 * Checks how LevelWiseCheckPoint walks a route of markers and shows them one at a time. ChainWorld
 * builds the component with four routes of hidden markers, so whatever is visible after a call was
 * shown by that call. The two counters, checkPointObjectNo for the route and checkPointNo for the
 * position in it, are set directly by the tests. They may be set only after a first frame has run,
 * because the component's start puts both back to 0.
 */
#include "tasks/checkpoint_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_world.h"

namespace gw::test {
namespace {

// The pointers are only borrowed: the objects are created in w, so they must not be used once w is
// gone.
struct ChainWorld {
  TestWorld w;
  LevelWiseCheckPoint* chain = nullptr;
  std::vector<std::vector<GameObject*>> routes;

  // Four routes of three markers each, all hidden.
  ChainWorld() {
    chain = w.Create("CheckPoints")->AddComponent<LevelWiseCheckPoint>();
    // The order of this table ties a route number to its list: route 0 is chkPointsAndFinishPoint
    // and route 3 is chkPointsAndFPObject4.
    std::vector<Ref<GameObject>>* lists[] = {&chain->chkPointsAndFinishPoint, &chain->chkPointsAndFPObject2,
                                             &chain->chkPointsAndFPObject3, &chain->chkPointsAndFPObject4};
    for (int r = 0; r < 4; ++r) {
      routes.emplace_back();
      for (int i = 0; i < 3; ++i) {
        GameObject* m = w.Create("Route" + std::to_string(r) + "Marker" + std::to_string(i));
        m->SetActive(false);
        routes[r].push_back(m);
        lists[r]->push_back(m);
      }
    }
  }
  int ShownMarkers() const {
    int n = 0;
    for (auto& r : routes)
      for (GameObject* m : r) n += m->activeSelf();
    return n;
  }
};

TEST(LevelWiseCheckPoint, StartRegistersAndBeginsAtTheFirstMarkerOfTheFirstRoute) {
  ChainWorld c;
  // Values other than 0 go in first, otherwise the zeros expected below would prove nothing about
  // the start.
  c.chain->checkPointNo = 2;
  c.chain->checkPointObjectNo = 3;
  c.w.Frames(1);
  EXPECT_EQ(c.chain, LevelWiseCheckPoint::instance);
  EXPECT_EQ(0, c.chain->checkPointNo);
  EXPECT_EQ(0, c.chain->checkPointObjectNo);

  c.w.engine.Destroy(c.chain->gameObject());
  c.w.Frames(1);
  EXPECT_EQ(nullptr, LevelWiseCheckPoint::instance);
}

struct AdvanceCase {
  const char* name;
  int route;
  int from;
  int expectedNo;
  int shownIndex;  // -1: nothing shown
};

class Advance : public testing::TestWithParam<AdvanceCase> {};

TEST_P(Advance, ShowsTheNextMarkerOfTheCurrentRouteOnly) {
  const AdvanceCase& a = GetParam();
  ChainWorld c;
  // The start must be over before the counters are set, or it would wipe the case's route and
  // position.
  c.w.Frames(1);
  c.chain->checkPointObjectNo = a.route;
  c.chain->checkPointNo = a.from;

  c.chain->NextCheckPoint();

  EXPECT_EQ(a.expectedNo, c.chain->checkPointNo);
  EXPECT_EQ(a.route, c.chain->checkPointObjectNo);
  // Counting over all four routes also catches a marker shown on the wrong route, which a look at
  // the expected marker alone would miss.
  EXPECT_EQ(a.shownIndex < 0 ? 0 : 1, c.ShownMarkers());
  if (a.shownIndex >= 0) {
    EXPECT_TRUE(c.routes[a.route][a.shownIndex]->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Advance,
                         testing::Values(AdvanceCase{"FirstRouteFromItsStart", 0, 0, 1, 1},
                                         AdvanceCase{"SecondRoute", 1, 0, 1, 1},
                                         AdvanceCase{"ThirdRouteToItsLast", 2, 1, 2, 2},
                                         AdvanceCase{"FourthRoute", 3, 0, 1, 1},
                                         AdvanceCase{"PastTheLastMarker", 1, 2, 2, -1},
                                         AdvanceCase{"RouteNumberTooHigh", 4, 0, 0, -1},
                                         AdvanceCase{"RouteNumberNegative", -1, 0, 0, -1}),
                         [](const testing::TestParamInfo<AdvanceCase>& info) { return info.param.name; });

TEST(LevelWiseCheckPoint, DrivingARouteShowsEachMarkerInTurnThenStops) {
  ChainWorld c;
  c.w.Frames(1);
  c.routes[0][0]->SetActive(true);
  // Pass 0 moves from marker 0 to 1 and pass 1 from 1 to 2. Passes 2 and 3 start at the last
  // marker, so the number stays 2 and the marker hidden just before stays hidden.
  for (int pass = 0; pass < 4; ++pass) {
    c.routes[0][c.chain->checkPointNo]->SetActive(false);  // the machine hides what it drives through
    c.chain->NextCheckPoint();
  }
  EXPECT_EQ(2, c.chain->checkPointNo);
  EXPECT_EQ(0, c.ShownMarkers()) << "the last marker, once passed, shows nothing more";
}

}  // namespace
}  // namespace gw::test
