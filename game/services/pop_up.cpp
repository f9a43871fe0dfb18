/*
 * Four small behaviours that share no state: PopUp shows a panel and fills its text whenever it is
 * enabled, TestScript activates an object on a click, GameId writes its id to the store on waking,
 * and MiniGameIndex loads a scene by build number.
 */
#include "game/services/pop_up.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"

namespace game {

void PopUp::onEnable() {
  if (cb::Object* panel = pop_up_panel.get()) panel->setActive(true);
  if (cb::Text* text = pop_up_text.get()) text->text = text_to_show;
}

void TestScript::buttonClicked() {
  if (cb::Object* shown = path.get()) shown->setActive(true);
}

void GameId::awake() { write(world().store(), keys::GameId, gameid); }

void MiniGameIndex::LoadScene() { world().scenes().loadScene(scenes::kBootBuildNumber); }

CB_REGISTER(PopUp) {
  CB_FIELD(c, pop_up_panel);
  CB_FIELD(c, text_to_show);
  CB_FIELD(c, pop_up_text);
}

CB_REGISTER(TestScript) {
  CB_FIELD(c, path);
  CB_OP(c, buttonClicked);
}

CB_REGISTER(GameId) { CB_FIELD(c, gameid); }

CB_REGISTER(MiniGameIndex) { CB_OP(c, LoadScene); }

}  // namespace game
