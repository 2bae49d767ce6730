#pragma once
// Keeps the game's one app-open ad loaded (after start, again after each show, after a failed
// load with a growing wait, and when a loaded one has passed its validity) and shows it when the
// game comes back to the front. One object for the run: later copies remove themselves.
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/routine.h"
#include "platform/services/ad_network.h"

namespace gw {

class AppOpenAds : public Behaviour {
 public:
  static void Describe(Reflection<AppOpenAds>& r);
  static AppOpenAds* instance;

  static constexpr float kFirstLoadDelay = 1.0f;
  static constexpr double kRetryFirst = 30.0;
  static constexpr double kRetryMost = 300.0;

#ifdef NDEBUG
  bool isTest = false;  // release builds ask for the real unit
#else
  bool isTest = true;
#endif
  std::string Orientation = "landscape";
  std::string admobOpenAppAdsId;  // from the ad settings when left empty
  bool isShowingAd = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool IsOpenAppAdAvailable() const;
  void ShowOpenAppAdIfAvailable();
  // The name the play scene and the menu call it by.
  void ShowAdIfAvailable() { ShowOpenAppAdIfAvailable(); }
  void LoadAd();
  AdNetwork::AdId ad() const { return ad_; }

 private:
  Routine LoadLater();
  void OnEvent(const AdEvent& e);
  std::string unit_;
  AdNetwork::AdId ad_ = 0;
  double expiresAt_ = 0;
  double retryAt_ = -1;
  int failsInRow_ = 0;
};

}  // namespace gw
