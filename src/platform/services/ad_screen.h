#pragma once
// The full-screen ad panel of the ad network stand-in: an interstitial, a rewarded video or an
// app-open ad as a card over everything, marked "Ad", with a countdown on the real-time clock
// (it runs while the game is paused). The close button shows once the ad may be closed; then
// the close button, Esc or the game controller's B (the "Cancel" control) closes it. A rewarded
// video earns its reward only when it has run to the end.
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/services/ad_settings.h"
#include "platform/services/ad_types.h"

namespace gw {

class Text;
class Image;

class AdScreen : public Behaviour {
 public:
  static void Describe(Reflection<AdScreen>& r);

  // Builds the panel as a root object that survives scene loads (path "/AdScreen").
  static AdScreen* Open(int ad, AdFormat format, AdScreenTiming timing, const std::string& creative);
  // Removes any panel without reporting anything (its ad was destroyed).
  static void CloseAll();
  static AdScreen* Showing();

  void Update() override;
  // The close button's operation; does nothing until the ad may be closed.
  void Close();
  bool closable() const { return closable_; }
  bool rewarded() const { return rewarded_; }

 private:
  void Build(const std::string& creative);
  std::string CountdownText(double left) const;

  int ad_ = 0;
  AdFormat format_ = AdFormat::Interstitial;
  AdScreenTiming timing_;
  double openedAt_ = 0;
  bool closable_ = false;
  bool rewarded_ = false;
  bool closed_ = false;
  Text* countdown_ = nullptr;
  Image* progress_ = nullptr;
  GameObject* closeButton_ = nullptr;
};

}  // namespace gw
