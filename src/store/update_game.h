#pragma once
// Checks once per run whether the store has a newer version and, when an immediate update is
// offered (or one is already under way), runs it. A failed check is logged as a failure.
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/routine.h"
#include "platform/services/store_services.h"

namespace gw {

class UpdateGame : public Behaviour {
 public:
  StoreServices* appUpdateManager = nullptr;
  static bool checkedThisRun;

  void Awake() override;
  void Start() override;
  Routine CheckForUpdate();
  Routine StartImmediateUpdate(UpdateRecord appUpdateInfo_i, UpdateOptions appUpdateOptions_i);

 private:
  // The store's answers arrive later into the fields below.
  void RequestInfo();
  void BeginUpdate(const UpdateRecord& record, const UpdateOptions& options);
  bool answered_ = false;
  StoreError error_ = StoreError::NoError;
  bool success_ = false;
  UpdateRecord record_;
  UpdateResult result_ = UpdateResult::Failed;
};

}  // namespace gw
