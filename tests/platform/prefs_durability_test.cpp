#include "platform/prefs_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace gw::test {
namespace {

constexpr int kKeys = 50;
constexpr int kReadyAfter = 120;  // counter values the child reports before it may be killed

std::string Key(int index) { return "k" + std::to_string(index); }

// Runs in the forked child: continues the counter from "last", writing i to k(i % 50)
// and then i to "last", one committed write each, and reports each i once SetInt has
// returned, until killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportPipe) {
  Prefs::Open(file);
  int i = Prefs::HasKey("last") ? Prefs::GetInt("last") + 1 : 0;
  for (int written = 0; written < 1'000'000; ++written, ++i) {
    Prefs::SetInt(Key(i % kKeys), i);
    Prefs::SetInt("last", i);
    if (write(reportPipe, &i, sizeof i) != sizeof i) _exit(2);
  }
  _exit(3);
}

// With "last" = L, every write up to "last" = L is committed, and at most one more
// (k((L + 1) % 50) = L + 1). So each key holds the newest i <= L with its remainder,
// except that one key, which may hold L + 1 instead.
void ExpectConsistentAfterKill(int last) {
  ASSERT_GE(last, kKeys);
  EXPECT_EQ(Prefs::All().size(), static_cast<size_t>(kKeys + 1));
  for (int k = 0; k < kKeys; ++k) {
    const int value = Prefs::GetInt(Key(k));
    const int newest = last - ((last - k) % kKeys + kKeys) % kKeys;
    if (k == (last + 1) % kKeys && value == last + 1) continue;
    EXPECT_EQ(value, newest) << Key(k) << " with last = " << last;
  }
}

TEST_F(PrefsTest, KilledWriterLeavesEveryKeyAtItsLastOrPreviousValue) {
  int previousLast = -1;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(file, fds[1]);
    }
    close(fds[1]);
    // Kill at a different count each round; then drain what was reported before the kill.
    int reports = 0;
    int reported = -1;
    int value = 0;
    while (reports < kReadyAfter + round * 37 && read(fds[0], &value, sizeof value) == sizeof value) {
      reported = value;
      ++reports;
    }
    kill(child, SIGKILL);
    while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(reports, kReadyAfter + round * 37) << "child stopped before it was killed";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child was not killed mid-loop";

    Prefs::Open(file);
    ASSERT_TRUE(Prefs::HasKey("last"));
    const int last = Prefs::GetInt("last");
    // Every write that returned is kept; the kill may land after one more commit.
    EXPECT_GE(last, reported) << "a returned write was lost";
    EXPECT_LE(last, reported + 1);
    EXPECT_GT(reported, previousLast);
    ExpectConsistentAfterKill(last);
    Prefs::Close();
    previousLast = last;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace gw::test
