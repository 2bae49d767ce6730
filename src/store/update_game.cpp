/*
 * Chains two coroutines over the store's callbacks: CheckForUpdate fetches the update record and,
 * if it allows, starts StartImmediateUpdate. Both wait on the same answered_ flag, which works
 * because the first has finished waiting before the second clears it. Without a store service
 * nothing runs at all.
 */
#include "store/update_game.h"

#include <spdlog/spdlog.h>

namespace gw {

bool UpdateGame::checkedThisRun = false;

void UpdateGame::Awake() { appUpdateManager = StoreServices::Current(); }

void UpdateGame::Start() {
  if (!appUpdateManager || checkedThisRun) return;
  // Set before the answer is known, so a failed check is not repeated when another scene brings a
  // new copy of this component.
  checkedThisRun = true;
  StartRoutine(CheckForUpdate());
}

void UpdateGame::RequestInfo() {
  answered_ = false;
  Ref<UpdateGame> self = this;
  appUpdateManager->RequestUpdateInfo([self](StoreError e, bool ok, UpdateRecord r) {
    if (!self) return;
    self->error_ = e;
    self->success_ = ok;
    self->record_ = r;
    self->answered_ = true;
  });
}

Routine UpdateGame::CheckForUpdate() {
  RequestInfo();
  co_await WaitUntil([this] { return answered_; });
  if (error_ == StoreError::Unspecified) spdlog::info("there is some errors");
  // success_ alone decides whether the record is used; the error code is only logged.
  if (!success_) {
    spdlog::warn("the update check failed (error {})", static_cast<int>(error_));
    co_return;
  }
  UpdateOptions immediate{UpdateType::Immediate, false};
  bool startable = record_.IsUpdateTypeAllowed(immediate.type, immediate.allowAssetPackDeletion);
  // An update already under way (started by the store or by us before) is carried on.
  bool offered = record_.availability == UpdateAvailability::Available ||
                 record_.availability == UpdateAvailability::DeveloperTriggeredInProgress;
  if (offered && startable) StartRoutine(StartImmediateUpdate(record_, immediate));
  else if (record_.availability == UpdateAvailability::NotAvailable) spdlog::info("there is no update for now");
}

void UpdateGame::BeginUpdate(const UpdateRecord& record, const UpdateOptions& options) {
  answered_ = false;
  Ref<UpdateGame> self = this;
  appUpdateManager->StartUpdate(record, options, [self](UpdateResult r) {
    if (!self) return;
    self->result_ = r;
    self->answered_ = true;
  });
}

// Both parameters are taken by value: the options are a local of CheckForUpdate, which may have
// ended while this routine still waits, and the version is logged after that wait.
Routine UpdateGame::StartImmediateUpdate(UpdateRecord appUpdateInfo_i, UpdateOptions appUpdateOptions_i) {
  BeginUpdate(appUpdateInfo_i, appUpdateOptions_i);
  co_await WaitUntil([this] { return answered_; });
  if (result_ == UpdateResult::Succeeded) spdlog::info("updated to version {}", appUpdateInfo_i.availableVersionCode);
  else spdlog::error("the immediate update to version {} did not finish", appUpdateInfo_i.availableVersionCode);
}

}  // namespace gw

using gw::UpdateGame;
GW_REGISTER_COMPONENT(UpdateGame)
