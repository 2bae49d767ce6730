#pragma once
// A test world with the store services' stand-ins and a fresh save store.
#include <memory>

#include "platform/prefs.h"
#include "platform/services/store_services.h"
#include "platform/temp_dir.h"
#include "platform/ui/ui_world.h"

namespace gw::test {

inline StoreSettings TestStoreSettings() {
  StoreSettings s;
  s.gameStorePage = "https://play.google.com/store/apps/details?id=com.groundwork.construction";
  return s;
}

struct StoreWorld : UiWorld {
  TempDir dir;
  StoreServices* store;
  explicit StoreWorld(StoreSettings s = TestStoreSettings()) {
    Prefs::Open(dir.path() / "prefs.sqlite");
    store = engine.AddSubsystem(std::make_unique<StoreServices>(std::move(s)));
  }
  ~StoreWorld() { Prefs::Close(); }
};

}  // namespace gw::test
