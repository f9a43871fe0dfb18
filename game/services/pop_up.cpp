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
  c.field("pop_up_panel", &PopUp::pop_up_panel);
  c.field("text_to_show", &PopUp::text_to_show);
  c.field("pop_up_text", &PopUp::pop_up_text);
}

CB_REGISTER(TestScript) {
  c.field("path", &TestScript::path);
  c.op("buttonClicked", &TestScript::buttonClicked);
}

CB_REGISTER(GameId) { c.field("gameid", &GameId::gameid); }

CB_REGISTER(MiniGameIndex) { c.op("LoadScene", &MiniGameIndex::LoadScene); }

}  // namespace game
