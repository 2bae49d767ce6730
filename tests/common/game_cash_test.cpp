// Cash paid by wins, videos and links is added to one stored integer that must never wrap round.
#include "common/level_keys.h"

#include <limits>

#include "platform/prefs_fixture.h"

namespace gw::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

struct CashCase {
  int stored;
  int added;
  int expected;
};

class GameCash : public PrefsTest, public testing::WithParamInterface<CashCase> {};

TEST_P(GameCash, AddsAndHoldsWithinTheStoredRange) {
  Prefs::Open(file);
  Prefs::SetInt(keys::kGameCash, GetParam().stored);
  keys::AddGameCash(GetParam().added);
  EXPECT_EQ(GetParam().expected, Prefs::GetInt(keys::kGameCash));
}

INSTANTIATE_TEST_SUITE_P(Sums, GameCash,
                         testing::Values(CashCase{0, 500, 500}, CashCase{1500, 500, 2000},
                                         CashCase{kMax - 100, 500, kMax}, CashCase{kMax, 500, kMax},
                                         CashCase{-300, 500, 200}, CashCase{-900, 500, 0}));

}  // namespace
}  // namespace gw::test
