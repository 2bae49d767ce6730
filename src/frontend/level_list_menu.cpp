/*
 * Fills two grids with a button per level, one grid for each mode, and starts the level whose
 * button is pressed. IsOpen decides from the stored keys both how a cell looks and whether
 * PlayLevel accepts it. A button carries mode and level packed into one number, which PlayLevel
 * unpacks, checks and stores before it loads the play scene. Cells are built once in Start, so a
 * later unlock does not repaint them.
 */
#include "frontend/level_list_menu.h"

#include <spdlog/spdlog.h>

#include "level/level_keys.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace gw {

namespace {
constexpr int kColumns = 5;
constexpr float kCell = 86;
}  // namespace

void LevelListMenu::Describe(Reflection<LevelListMenu>& r) {
  r.field("plainGrid", &LevelListMenu::plainGrid)
      .field("snowGrid", &LevelListMenu::snowGrid)
      .field("music", &LevelListMenu::music)
      .method("PlayLevel", &LevelListMenu::PlayLevel);
}

void LevelListMenu::Start() {
  Prefs::SetInt(keys::kOneTimeVideo, 2);  // the menu has been shown
  // Only a stored 1 silences the music; a key never written reads 0 and lets it play.
  if (music && Prefs::GetInt(keys::kMusicOnOff) != 1) music->Play();
  if (plainGrid) BuildGrid(plainGrid.get(), 0);
  if (snowGrid) BuildGrid(snowGrid.get(), 1);
}

bool LevelListMenu::IsOpen(int level, int mode) const {
  int index = level - 1;
  // The stored value is a zero-based index: 0 opens level 1 alone, 4 opens levels 1 to 5.
  if (index <= Prefs::GetInt(keys::UnLockLevel(mode))) return true;
  // A level unlocked by video needs its own flag and an index within the stored video limit.
  return Prefs::GetInt(keys::WatchVideoUnlock(index, mode)) == 1 && index <= Prefs::GetInt(keys::kFromWatchVideo);
}

void LevelListMenu::BuildGrid(GameObject* grid, int mode) {
  Engine& engine = Engine::Get();
  const MethodEntry* play = type().FindMethod("PlayLevel");
  for (int level = keys::kFirstLevel; level <= keys::kLastLevel; ++level) {
    bool open = IsOpen(level, mode);
    GameObject* cell = engine.CreateObject("Level" + std::to_string(level), &grid->transform());
    // Kept off until its parts and click binding are filled in, then switched on at the end of the
    // loop.
    cell->SetActive(false);
    auto* rect = cell->AddComponent<UiRect>();
    int i = level - 1;
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    // Fills rows from the top left, with y going down: level 8 has i = 7, so column 2, row 1, at
    // (172, -86).
    rect->anchoredPosition = {(i % kColumns) * kCell, -(i / kColumns) * kCell};
    rect->sizeDelta = {kCell - 10, kCell - 10};
    auto* image = cell->AddComponent<Image>();
    image->sprite = Sprite::Load("rounded");
    image->color = open ? (mode == 0 ? Color(0.96f, 0.69f, 0.13f, 1) : Color(0.55f, 0.78f, 0.95f, 1))
                        : Color(0.35f, 0.35f, 0.38f, 1);
    auto* button = cell->AddComponent<Button>();
    button->interactable = open;
    Binding b;
    b.target = this;
    b.method = play;
    // Level 7 of mode 1 becomes 107; two digits are enough for levels up to 20.
    b.arg = mode * 100 + level;
    b.text = "LevelListMenu.PlayLevel";
    button->onClick.push_back(b);
    GameObject* label = engine.CreateObject("Label", &cell->transform());
    auto* text = label->AddComponent<Text>();
    text->text = open ? std::to_string(level) : std::to_string(level) + "\n(locked)";
    text->fontSize = open ? 34 : 16;
    text->bold = true;
    text->color = open ? Color(0.1f, 0.1f, 0.12f, 1) : Color(0.62f, 0.66f, 0.74f, 1);
    cell->SetActive(true);
  }
}

void LevelListMenu::PlayLevel(int code) {
  int mode = code / 100;
  int level = code % 100;
  if (level < keys::kFirstLevel || level > keys::kLastLevel || (mode != 0 && mode != 1)) {
    spdlog::error("no level {} in mode {}", level, mode);
    return;
  }
  // Checked afresh from the store, since this method is also reachable by name through reflection,
  // without a button.
  if (!IsOpen(level, mode)) {
    spdlog::info("level {} of mode {} is locked", level, mode);
    return;
  }
  // Both keys go in before the load, because CurrentLevel() and CurrentMode() read the choice from
  // them.
  Prefs::SetInt(keys::kModeNo, mode);
  Prefs::SetInt(keys::kPlayLevelNumber, level);
  Engine::Get().scenes().LoadSceneAsync("gameplay");
}

}  // namespace gw

using gw::LevelListMenu;
GW_REGISTER_COMPONENT(LevelListMenu)
