// The ad test panel as a maintainer uses it: the scene file started headless, its buttons clicked
// by a script, its results read back from the run's log.
#include <gtest/gtest.h>

#include <fstream>

#include "app/run_binary.h"

namespace gw {
namespace {

// The messages of the log file, in order, without their time and level.
std::vector<std::string> Messages(const std::filesystem::path& log) {
  std::vector<std::string> out;
  std::ifstream in(log);
  for (std::string l; std::getline(in, l);) {
    size_t at = l.find("] ", l.find("] ") + 2);
    if (at != std::string::npos) out.push_back(l.substr(at + 2));
  }
  return out;
}

TEST(AdsTestPanel, EachButtonReachesItsFormatAndTheResultsAreLogged) {
  auto dir = test::FreshDir("gw_ads_test_panel");
  std::string src = GW_SOURCE_DIR;
  auto r = test::RunGame("--headless --ads fill --scene " + src + "/data/scenes/ads_test.json --script " + src +
                         "/tests/ads/ads_test_panel.script --data-dir " + dir.string());
  ASSERT_EQ(0, r.status) << r.out;
  auto dumps = test::JsonLines(r.out);
  ASSERT_EQ(1u, dumps.size()) << r.out;
  EXPECT_EQ("AdScreen", dumps[0].value("name", "")) << "the AdMob button put an interstitial up";

  std::vector<std::string> lines = Messages(dir / "groundwork.log");
  auto first = [&](const std::string& m) { return std::find(lines.begin(), lines.end(), m) - lines.begin(); };
  // Retried every 0.6 s until the app-open ad had loaded, then shown.
  long tries = std::count(lines.begin(), lines.end(), "Add Not Call");
  EXPECT_GE(tries, 3);
  EXPECT_LT(first("Add Not Call"), first("Displayed app open ad"));
  // Each line the panel leads to, in the order the clicks came.
  const std::vector<std::string> expected = {
      "Displayed app open ad",
      "Received paid event. (currency: USD, value: 3100",
      "Closed app open ad",
      "no Tessel network in this build: interstitial not shown",
      "no AppLovin network in this build: interstitial not shown",
      "Closed rewarded from: Admob -> Completed False",
      "Closed rewarded from: Admob -> Completed True",
  };
  long at = -1;
  for (const std::string& m : expected) {
    auto it = std::find(lines.begin() + (at + 1), lines.end(), m);
    ASSERT_NE(lines.end(), it) << "missing, or out of order: " << m;
    at = it - lines.begin();
  }
  EXPECT_EQ(tries, std::count(lines.begin(), lines.begin() + first("Displayed app open ad"), "Add Not Call"))
      << "no more tries once the ad was up";
}

}  // namespace
}  // namespace gw
