/*
 * Runs the store's prompt as a single coroutine in two asynchronous steps, Request and then
 * Launch. Each callback only stores its result and raises answered_, which the routine polls
 * before it goes on. running_ stays set from the first step to the last, so a second start in
 * between ends at once.
 */
#include "store/in_app_review_handling.h"

#include <spdlog/spdlog.h>

#include "platform/engine.h"
#include "platform/prefs.h"

namespace gw {

InAppReviewHandling* InAppReviewHandling::instance = nullptr;

void InAppReviewHandling::Describe(Reflection<InAppReviewHandling>& r) {
  r.method("INAPPReviewRequestFunc", &InAppReviewHandling::INAPPReviewRequestFunc)
      .method("RateUSINAPP", &InAppReviewHandling::RateUSINAPP);
}

void InAppReviewHandling::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void InAppReviewHandling::OnDestroy() {
  // A surplus copy destroyed by Awake comes through here too and must not clear the surviving
  // handler.
  if (instance == this) instance = nullptr;
}

void InAppReviewHandling::RateUSINAPP() { StartRoutine(INAPPReviewRequestFunc()); }

bool InAppReviewHandling::Request() {
  StoreServices* store = StoreServices::Current();
  if (!store) {
    spdlog::info("review requested: no store review service in this run");
    return false;
  }
  int version = store->settings().versionCode;
  if (running_ || Prefs::GetInt(keys::kRateme) == 1 || Prefs::GetInt(kAskedVersionKey) == version) return false;
  running_ = true;
  answered_ = false;
  // Saved before the store answers, so a request that fails also uses up this version's turn:
  // after a try in version 12 the check above refuses until the code is, say, 13.
  Prefs::SetInt(kAskedVersionKey, version);
  _reviewManager = store;
  Ref<InAppReviewHandling> self = this;
  _reviewManager->RequestReviewFlow([self](StoreError e, ReviewTicket t) {
    if (!self) return;
    self->error_ = e;
    self->_playReviewInfo = t;
    self->answered_ = true;
  });
  return true;
}

void InAppReviewHandling::Launch() {
  // Still true from the request; left so, the routine's second wait would end before the dialog
  // has closed.
  answered_ = false;
  Ref<InAppReviewHandling> self = this;
  _reviewManager->LaunchReviewFlow(_playReviewInfo, [self] {
    if (self) self->answered_ = true;
  });
}

Routine InAppReviewHandling::INAPPReviewRequestFunc() {
  if (!Request()) co_return;
  co_await WaitUntil([this] { return answered_; });
  if (error_ != StoreError::NoError) {
    spdlog::info("review flow not available ({})", static_cast<int>(error_));
    running_ = false;
    co_return;
  }
  Launch();
  co_await WaitUntil([this] { return answered_; });
  _playReviewInfo = {};
  running_ = false;
}

}  // namespace gw

using gw::InAppReviewHandling;
GW_REGISTER_COMPONENT(InAppReviewHandling)
