#include "store/in_app_review_handling.h"

#include <spdlog/spdlog.h>

#include "platform/engine.h"

namespace gw {

InAppReviewHandling* InAppReviewHandling::instance = nullptr;

void InAppReviewHandling::Describe(Reflection<InAppReviewHandling>& r) {
  r.field("requests", &InAppReviewHandling::requests)
      .method("INAPPReviewRequestFunc", &InAppReviewHandling::INAPPReviewRequestFunc);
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
  if (instance == this) instance = nullptr;
}

Routine InAppReviewHandling::INAPPReviewRequestFunc() {
  ++requests;
  spdlog::info("review requested: no store review service on this platform");
  co_return;
}

}  // namespace gw

using gw::InAppReviewHandling;
GW_REGISTER_COMPONENT(InAppReviewHandling)
