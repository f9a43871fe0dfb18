/*
 * Adds a click listener when the object is enabled and takes it off again by the id that the add
 * returned.
 */
#include "game/ui/button_sound.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "game/state/button_click.hpp"

namespace game {

void ButtonSound::onEnable() {
  cb::Button* button = object().getComponent<cb::Button>();
  button_ = button;
  if (!button) {
    cb::logError("'", object().path(), "': a button sound without a button stays silent");
    return;
  }
  listener_ = button->clickListeners.add([this] { playButtonClick(world()); });
}

void ButtonSound::onDisable() {
  // A listener left behind would double up on the next enable, and its captured this would dangle
  // after destruction.
  if (cb::Button* button = button_.get()) button->clickListeners.remove(listener_);
  button_ = nullptr;
}

CB_REGISTER(ButtonSound) {}

}  // namespace game
