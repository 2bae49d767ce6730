/*
 * Runs timed jobs on one worker thread in step with a clock that the main thread supplies. Post
 * queues a job, Pump publishes the time and blocks until the worker has finished what is due, and
 * Run takes those jobs out, works them and hands them back for their done steps. The mutex guards
 * the queues and the clock but is released while work and done run.
 */
#include "platform/services/latent_worker.h"

#include <algorithm>

namespace gw {

namespace {
// Jobs with the same due time keep the order in which they were posted.
bool Earlier(const auto& a, const auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; }
}  // namespace

LatentWorker::LatentWorker() : thread_([this] { Run(); }) {}

LatentWorker::~LatentWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The worker finishes a batch it has already taken, but jobs still queued are dropped without
  // work or done.
  thread_.join();
}

void LatentWorker::Post(double due, std::function<void()> work, std::function<void()> done) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back({due, nextOrder_++, std::move(work), std::move(done)});
  }
  ++pending_;
  wake_.notify_one();
}

void LatentWorker::Pump(double now) {
  std::vector<Job> ready;
  {
    std::unique_lock lock(mutex_);
    clock_ = now;
    auto caughtUp = [&] {
      return inFlight_ == 0 && std::none_of(queued_.begin(), queued_.end(), [&](const Job& j) { return j.due <= now; });
    };
    if (caughtUp()) {
      // Nothing is due or being worked: every job due by now has run, no need to wake the worker.
      workedUpTo_ = std::max(workedUpTo_, now);
    } else {
      wake_.notify_one();
      caughtUp_.wait(lock, [&] { return workedUpTo_ >= now && caughtUp(); });
    }
    ready.swap(finished_);
  }
  std::sort(ready.begin(), ready.end(), [](const Job& a, const Job& b) { return Earlier(a, b); });
  pending_ -= static_cast<int>(ready.size());
  // The lock is released by now, so a done step may call Post, which takes the same mutex.
  for (Job& job : ready)
    if (job.done) job.done();
}

void LatentWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] {
      if (stopping_) return true;
      if (workedUpTo_ < clock_) return true;
      return std::any_of(queued_.begin(), queued_.end(), [&](const Job& j) { return j.due <= clock_; });
    });
    if (stopping_) return;
    double now = clock_;
    // Take the due jobs out in order and work them without the lock.
    std::vector<Job> due;
    // Jobs due later stay at the front of the queue; the rest are moved out.
    auto split = std::stable_partition(queued_.begin(), queued_.end(), [&](const Job& j) { return j.due > now; });
    std::move(split, queued_.end(), std::back_inserter(due));
    queued_.erase(split, queued_.end());
    std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) { return Earlier(a, b); });
    // Set before unlocking, so a pump that finds the queue empty still knows that jobs are being
    // worked.
    inFlight_ = static_cast<int>(due.size());
    lock.unlock();
    for (Job& job : due)
      if (job.work) job.work();
    lock.lock();
    for (Job& job : due) finished_.push_back(std::move(job));
    inFlight_ = 0;
    workedUpTo_ = now;
    caughtUp_.notify_all();
  }
}

}  // namespace gw
