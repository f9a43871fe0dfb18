/*
 * Opens the level buttons in awake from the stored progress, then lets a tap choose a course. The
 * chosen number reaches the level scene through the store, so it is written before the delayed
 * scene change starts.
 */
#include "game/arcade/level_selection.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "game/arcade/screen_change.hpp"
#include "game/frontend/wiring.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"

namespace game {

void level_selection::awake() {
  const cb::Object* buttons = levels.get();
  if (!buttons) {
    cb::logError("'", object().path(), "': level_selection.levels is not wired; no level opens");
    return;
  }
  // The furthest level reached: choosing an earlier one to play again locks nothing.
  const cb::ProgressStore& store = world().store();
  // With level_number 2 after a replay and level_plus 5, this gives 5.
  int furthest = std::max(read(store, keys::level_number), read(store, keys::level_plus));
  if (furthest < 0) {
    cb::logError("stored level ", furthest, " is below 0; the first level is open");
    // Left negative, the cast below would go wrong: -1 would open no level and -2 would open all
    // of them.
    furthest = 0;
  }
  // Levels count from 0, hence the 1 added: a furthest level of 4 opens buttons 0 to 4. The cap
  // keeps the loop within the buttons there are.
  const std::size_t open = std::min(buttons->childCount(), static_cast<std::size_t>(furthest) + 1);
  for (std::size_t i = 0; i < open; ++i) {
    cb::Object* button = buttons->child(i);
    if (cb::Button* b = button->getComponent<cb::Button>()) b->interactable = true;
    if (cb::Object* lock = button->child(0)) lock->setActive(false);
  }
}

void level_selection::levelselection(int level_number) {
  write(world().store(), keys::level_number, level_number);
  changeScreenSoon(*this, loading, "load_scene");
}

void level_selection::load_scene() { world().scenes().loadScene(scenes::GamePlay); }

void level_selection::back_btn() { changeScreenSoon(*this, loading, "load_back_scene"); }

void level_selection::load_back_scene() { world().scenes().loadScene(scenes::CarSelection); }

CB_REGISTER(level_selection) {
  CB_FIELD(c, loading);
  CB_FIELD(c, levels);
  CB_OP(c, levelselection);
  CB_OP(c, load_scene);
  CB_OP(c, back_btn);
  CB_OP(c, load_back_scene);
}

}  // namespace game
