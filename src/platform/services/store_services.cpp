/*
 * Answers review and update requests through a LatentWorker that BeginFrame pumps. Requests wait
 * for the configured latency, while launches open a panel and post their result when it ends.
 * Callers thus hear back from a pump, not from inside their own call or a button click.
 */
#include "platform/services/store_services.h"

#include "platform/services/store_panels.h"
#include "platform/time.h"

namespace gw {

namespace {
StoreServices* gCurrent = nullptr;
double Now() { return Time::realtimeSinceStartup; }
}  // namespace

StoreServices::StoreServices(StoreSettings settings) : settings_(std::move(settings)) { gCurrent = this; }

StoreServices::~StoreServices() {
  // A newer instance may have taken over as current, and its registration must survive this one
  // going away.
  if (gCurrent == this) gCurrent = nullptr;
}

StoreServices* StoreServices::Current() { return gCurrent; }

void StoreServices::BeginFrame() { worker_.Pump(Now()); }

void StoreServices::RequestReviewFlow(std::function<void(StoreError, ReviewTicket)> done) {
  ++reviewRequests_;
  // The worker step fills this shared pair and the done step reads it afterwards, so it needs no
  // lock of its own.
  auto answer = std::make_shared<std::pair<StoreError, ReviewTicket>>();
  bool available = settings_.reviewAvailable;
  // Numbers start at 1, which leaves id 0 for the refused answer; LaunchReviewFlow relies on that
  // to recognise it.
  int ticket = nextTicket_++;
  worker_.Post(
      Now() + settings_.latency,
      [answer, available, ticket] {
        *answer = available ? std::pair{StoreError::NoError, ReviewTicket{ticket}}
                            : std::pair{StoreError::ApiNotAvailable, ReviewTicket{}};
      },
      [answer, done = std::move(done)] {
        if (done) done(answer->first, answer->second);
      });
}

void StoreServices::LaunchReviewFlow(ReviewTicket ticket, std::function<void()> done) {
  if (ticket.id == 0) {  // a ticket the store never gave: its dialog is not shown
    worker_.Post(Now(), nullptr, std::move(done));
    return;
  }
  RatingDialog::Open(settings_.gameStorePage, [this, done = std::move(done)] { worker_.Post(Now(), nullptr, done); });
}

void StoreServices::RequestUpdateInfo(std::function<void(StoreError, bool, UpdateRecord)> done) {
  struct Answer {
    StoreError error = StoreError::NoError;
    bool success = true;
    UpdateRecord record;
  };
  auto answer = std::make_shared<Answer>();
  // The worker gets its own copy, because the main thread can change settings_ through
  // mutableSettings while the job is waiting or running.
  StoreSettings s = settings_;
  worker_.Post(
      Now() + s.latency,
      [answer, s] {
        UpdateRecord& r = answer->record;
        r.availableVersionCode = s.availableVersionCode;
        switch (s.update) {
          case UpdateAnswer::None: r.availability = UpdateAvailability::NotAvailable; break;
          case UpdateAnswer::Available: r.availability = UpdateAvailability::Available, r.immediateAllowed = true; break;
          case UpdateAnswer::NotAllowed: r.availability = UpdateAvailability::Available; break;
          case UpdateAnswer::InProgress:
            r.availability = UpdateAvailability::DeveloperTriggeredInProgress, r.immediateAllowed = true;
            break;
          case UpdateAnswer::Failed: answer->error = StoreError::Unspecified, answer->success = false; break;
        }
        // An offered update must be newer than the installed version: with version 12 installed
        // and 10 configured, the record says 13.
        if (r.availability != UpdateAvailability::NotAvailable && r.availableVersionCode <= s.versionCode)
          r.availableVersionCode = s.versionCode + 1;
      },
      [answer, done = std::move(done)] {
        if (done) done(answer->error, answer->success, answer->record);
      });
}

void StoreServices::StartUpdate(UpdateRecord record, UpdateOptions options, std::function<void(UpdateResult)> done) {
  // Only an immediate update without asset pack deletion can pass, and only if the record permits
  // it. The NotAllowed answer reports an available update but leaves that flag false, so starting
  // it fails without a panel.
  bool allowed = record.IsUpdateTypeAllowed(options.type, options.allowAssetPackDeletion);
  if (!allowed) {
    worker_.Post(Now(), nullptr, [done] { done(UpdateResult::Failed); });
    return;
  }
  ++updatesStarted_;
  UpdatePanel::Open(record.availableVersionCode, settings_.updateSeconds,
                    [this, done = std::move(done)] { worker_.Post(Now(), nullptr, [done] { done(UpdateResult::Succeeded); }); });
}

}  // namespace gw
