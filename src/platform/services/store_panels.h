#pragma once
// What the store stand-ins put on screen: the game's own small rating dialog for the review flow
// ("Rate" opens the store page, "Not now" closes), and the full-screen panel of an immediate
// update, which runs to its end on the real-time clock and cannot be dismissed.
#include <functional>
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class Image;

class RatingDialog : public Behaviour {
 public:
  static void Describe(Reflection<RatingDialog>& r);
  // Path "/RatingDialog"; its buttons are "/RatingDialog/Card/Rate" and ".../NotNow".
  static RatingDialog* Open(std::string storePage, std::function<void()> done);

  void Rate();
  void NotNow();

 private:
  void Finish();
  std::string storePage_;
  std::function<void()> done_;
};

class UpdatePanel : public Behaviour {
 public:
  static UpdatePanel* Open(int versionCode, double seconds, std::function<void()> done);
  void Update() override;

 private:
  double startedAt_ = 0, seconds_ = 0;
  std::function<void()> done_;
  Image* bar_ = nullptr;
};

}  // namespace gw
