#pragma once
// Each test gets its own folder and store file; the store is closed afterwards.

#include "platform/paths.h"
#include "platform/prefs.h"
#include "platform/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gw::test {

class PrefsTest : public testing::Test {
 protected:
  void TearDown() override {
    Prefs::Close();
    paths::SetDataDirOverride("");
  }

  TempDir dir;
  std::filesystem::path file = dir.path() / "prefs.sqlite";
};

}  // namespace gw::test
