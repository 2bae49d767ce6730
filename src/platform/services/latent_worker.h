#pragma once
// The stand-in services' "network": jobs run on a worker thread once the engine's real-time clock
// (the frame clock when headless) reaches their due time, and their answers come back on the main
// thread, in due order, when the main thread pumps at a frame boundary. The pump waits for the
// worker to finish everything due, so a headless run repeats exactly while the work itself still
// happens off the main thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gw {

class LatentWorker {
 public:
  LatentWorker();
  ~LatentWorker();
  LatentWorker(const LatentWorker&) = delete;
  LatentWorker& operator=(const LatentWorker&) = delete;

  // `work` runs on the worker thread once the clock reaches `due`; `done` runs on the main thread
  // at the first pump after that. Either may be empty. Main thread only.
  void Post(double due, std::function<void()> work, std::function<void()> done);
  // Hands the clock to the worker, waits until every job due by `now` has run, then runs their
  // `done` steps here. Answers posted while they run wait for the next pump.
  void Pump(double now);
  // Jobs not answered yet (posted but not pumped back).
  int pending() const { return pending_; }

 private:
  struct Job {
    double due;
    uint64_t order;
    std::function<void()> work;
    std::function<void()> done;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;      // the worker waits for time or new jobs
  std::condition_variable caughtUp_;  // the pump waits for the worker
  std::vector<Job> queued_;           // guarded: waiting for their time
  std::vector<Job> finished_;         // guarded: worked, waiting for the pump
  double clock_ = 0;                  // guarded
  double workedUpTo_ = -1;            // guarded: the worker has run every job due by this
  int inFlight_ = 0;                  // guarded: jobs taken out and being worked
  bool stopping_ = false;             // guarded
  uint64_t nextOrder_ = 0;            // main thread only
  int pending_ = 0;                   // main thread only
  std::thread thread_;
};

}  // namespace gw
