#pragma once
// The store's in-app review and in-app update services, as stand-ins: requests go to the "store"
// (a worker thread) and are answered after the store's latency on the main thread, when the
// engine pumps at the start of a frame.
//
// Review: a request is answered with a ticket (or an error when the service is off); launching
// the flow with the ticket shows the game's own small rating dialog. "Rate" opens this game's
// store page through the URL opener, "Not now" closes it; either way the launch finishes.
// Update: the update information says whether a newer version is published (or an update is
// already under way); starting an immediate update shows the store's full-screen update panel
// until it has run, then answers with the result.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/services/latent_worker.h"
#include "platform/services/store_settings.h"

namespace gw {

enum class StoreError { NoError = 0, Unspecified = -100, ApiNotAvailable = -1, InvalidRequest = -2 };

struct ReviewTicket {
  int id = 0;
};

enum class UpdateAvailability { Undetermined, NotAvailable, Available, DeveloperTriggeredInProgress };
enum class UpdateType { Flexible, Immediate };

struct UpdateRecord {
  UpdateAvailability availability = UpdateAvailability::Undetermined;
  int availableVersionCode = 0;
  bool immediateAllowed = false;
  bool IsUpdateTypeAllowed(UpdateType type, bool allowAssetPackDeletion) const {
    return type == UpdateType::Immediate && !allowAssetPackDeletion && immediateAllowed;
  }
};

struct UpdateOptions {
  UpdateType type = UpdateType::Immediate;
  bool allowAssetPackDeletion = false;
};

enum class UpdateResult { Succeeded, Failed };

class StoreServices : public Subsystem {
 public:
  explicit StoreServices(StoreSettings settings);
  ~StoreServices() override;
  static StoreServices* Current();

  const StoreSettings& settings() const { return settings_; }
  StoreSettings& mutableSettings() { return settings_; }

  void RequestReviewFlow(std::function<void(StoreError, ReviewTicket)> done);
  void LaunchReviewFlow(ReviewTicket ticket, std::function<void()> done);
  void RequestUpdateInfo(std::function<void(StoreError, bool success, UpdateRecord)> done);
  void StartUpdate(UpdateRecord record, UpdateOptions options, std::function<void(UpdateResult)> done);

  int reviewRequests() const { return reviewRequests_; }
  int updatesStarted() const { return updatesStarted_; }

  void BeginFrame() override;

 private:
  StoreSettings settings_;
  LatentWorker worker_;
  int reviewRequests_ = 0;
  int updatesStarted_ = 0;
  int nextTicket_ = 1;
};

}  // namespace gw
