/*
 * Carries two static settings, the sound switch and the volume, to the audio sources on these
 * behaviours' own objects. The switch is followed on every update, while audio_volume reads
 * value_volume once in awake, so a later move of the slider does not reach that sound through it.
 */
#include "game/arcade/arcade_sound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/ui/slider.hpp"
#include "game/arcade/main_menu_script.hpp"

namespace game {

void SoundsActive_if::onEnable() { follow(); }
void SoundsActive_if::update() { follow(); }

void SoundsActive_if::follow() {
  if (cb::AudioSource* sound = object().getComponent<cb::AudioSource>())
    sound->setEnabled(mainMenuScript::soundOn_off);
}

void audio_manager::update() {
  const cb::Object* holder = slider.get();
  const cb::Slider* widget = holder ? holder->getComponent<cb::Slider>() : nullptr;
  // Without a slider the shared volume keeps its last value.
  if (!widget) return;
  value_volume = widget->value();
  if (cb::AudioSource* sound = object().getComponent<cb::AudioSource>())
    sound->volume = value_volume;
}

void audio_volume::awake() {
  if (cb::AudioSource* sound = object().getComponent<cb::AudioSource>())
    sound->volume = audio_manager::value_volume;
}

CB_REGISTER(SoundsActive_if) {}

CB_REGISTER(audio_manager) { CB_FIELD(c, slider); }

CB_REGISTER(audio_volume) {}

}  // namespace game
