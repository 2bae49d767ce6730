#pragma once
// Desktop screen capture on F9: "screenshot1.png", "screenshot2.png" ... in the user's pictures
// folder, never over a picture that is already there.
#include <filesystem>
#include <string>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class TakeScreenshot : public Behaviour {
 public:
  static void Describe(Reflection<TakeScreenshot>& r);
  void Update() override;

  // Where the pictures go; empty means the user's pictures folder (tests set their own).
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

 private:
  int screenshotCount = 0;
  std::filesystem::path folder_;
};

}  // namespace gw
