#pragma once
// Asks the store for its review prompt. There is no store on the desktop: the request is logged
// and answered "not available".
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class InAppReviewHandling : public Behaviour {
 public:
  static void Describe(Reflection<InAppReviewHandling>& r);
  static InAppReviewHandling* instance;

  void Awake() override;
  void OnDestroy() override;
  Routine INAPPReviewRequestFunc();

  int requests = 0;  // review flows asked for in this run
};

}  // namespace gw
