#pragma once
// Asks the store for its in-app review dialog after some wins. The request and the launch are
// the store's two asynchronous steps; the routine waits for each. One handler for the run: later
// copies remove themselves. The prompt is asked for at most once per installed version, and not
// at all once the player has rated from the game's own panel ("Rateme").
#include "common/level_keys.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/routine.h"
#include "platform/services/store_services.h"

namespace gw {

class InAppReviewHandling : public Behaviour {
 public:
  static void Describe(Reflection<InAppReviewHandling>& r);
  static InAppReviewHandling* instance;
  // The installed version the prompt was last asked for in.
  static constexpr const char* kAskedVersionKey = keys::kReviewAskedVersion;

  StoreServices* _reviewManager = nullptr;
  ReviewTicket _playReviewInfo;

  void Awake() override;
  void OnDestroy() override;
  Routine INAPPReviewRequestFunc();
  void RateUSINAPP();
  bool running() const { return running_; }

 private:
  // The store's two steps, each answered later into the fields below.
  bool Request();
  void Launch();
  bool running_ = false;
  bool answered_ = false;
  StoreError error_ = StoreError::NoError;
};

}  // namespace gw
