/*
 * A level press stores the level, counted from 1, turns on the loading picture and asks for the
 * environment screen at once, with no routine or delay between. Start resets the time scale to 1.
 */
#include "game/frontend/level_selection_script_scroll.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "game/state/button_click.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"

namespace game {

void LevelSelectionScriptScroll::start() { world().time().setTimeScale(1); }

void LevelSelectionScriptScroll::LevelButtonClicked(int level) {
  playButtonClick(world());
  write(world().store(), keys::CurrentLevel, level + 1);
  // The picture is looked up by name at each press; if it is missing, an error is logged and the
  // scene change still follows.
  const cb::Object* loading = world().scene().find("Loading");
  if (cb::Image* picture = loading ? loading->getComponent<cb::Image>() : nullptr)
    picture->setEnabled(true);
  else
    cb::logError("'", object().path(), "': the scene has no object 'Loading' with a picture");
  world().scenes().loadScene(scenes::EnvironmentSelection);
}

void LevelSelectionScriptScroll::BackButtonClicked() {
  playButtonClick(world());
  world().scenes().loadScene(scenes::MainMenu);
}

CB_REGISTER(LevelSelectionScriptScroll) {
  CB_OP(c, LevelButtonClicked);
  CB_OP(c, BackButtonClicked);
}

}  // namespace game
