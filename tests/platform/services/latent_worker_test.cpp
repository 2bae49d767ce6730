/*
 * Checks that LatentWorker does posted work on other threads but gives the answers on the thread
 * that pumps. Post takes a due time, the work and the answer; Pump takes the current time and runs
 * the answers due by then.
 */
#include "platform/services/latent_worker.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace gw {
namespace {

TEST(LatentWorker, AnswersOnTheMainThreadAtThePumpAfterTheirTimeInDueOrder) {
  LatentWorker worker;
  std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> answers;
  std::vector<std::thread::id> workers;
  for (auto [due, name] : {std::pair{2.0, "late"}, {1.0, "early"}, {1.0, "early too"}}) {
    // The worker writes its thread id here and the answer reads it later. Both lambdas share
    // ownership, as the slot has to outlive this loop pass.
    auto where = std::make_shared<std::thread::id>();
    worker.Post(
        due, [where] { *where = std::this_thread::get_id(); },
        [&, where, name = std::string(name)] {
          EXPECT_EQ(main, std::this_thread::get_id()) << "answers come on the pumping thread";
          workers.push_back(*where);
          answers.push_back(name);
        });
  }
  worker.Pump(0.5);
  EXPECT_TRUE(answers.empty()) << "nothing is due yet";
  // A due time equal to the pump's time counts as due, and equal times keep the order of posting.
  // Nothing here waits for the workers, so the check relies on Pump not passing over due work that
  // is still running.
  worker.Pump(1.0);
  EXPECT_EQ((std::vector<std::string>{"early", "early too"}), answers);
  worker.Pump(5.0);
  EXPECT_EQ((std::vector<std::string>{"early", "early too", "late"}), answers);
  for (auto id : workers) EXPECT_NE(main, id) << "the work itself ran off the main thread";
  EXPECT_EQ(0, worker.pending());
}

TEST(LatentWorker, AnAnswerPostedWhileAnswersRunWaitsForTheNextPump) {
  LatentWorker worker;
  int second = 0;
  // Work may be null when there is just an answer. The inner post is already due at 0 yet must
  // wait, or answers that post again could keep one Pump going forever.
  worker.Post(0, nullptr, [&] { worker.Post(0, nullptr, [&] { ++second; }); });
  worker.Pump(0);
  EXPECT_EQ(0, second);
  worker.Pump(0);
  EXPECT_EQ(1, second);
}

}  // namespace
}  // namespace gw
