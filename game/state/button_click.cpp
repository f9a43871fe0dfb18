/*
 * Looks the click sound up by name on each call, so no pointer is kept across scene changes; a
 * missing object and one without an audio source end in the same error line.
 */
#include "game/state/button_click.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace game {

void playButtonClick(cb::World& world) {
  cb::Object* click = world.scene().find("buttonclick");
  cb::AudioSource* sound = click ? click->getComponent<cb::AudioSource>() : nullptr;
  if (!sound) {
    cb::logError("scene '", world.scene().name(),
                 "' has no object 'buttonclick' with a sound; the click is silent");
    return;
  }
  sound->play();
}

}  // namespace game
