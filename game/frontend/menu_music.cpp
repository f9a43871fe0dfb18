/*
 * MenuMusic raises a claim count when enabled and lowers it when disabled; the player stops the
 * loop only in lateFrame, once the count is no longer above zero. A repeated claim for the same
 * clip keeps its voice and just updates the settings.
 */
#include "game/frontend/menu_music.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace game {

void MenuMusicPlayer::claim(const std::string& clip, float volume) {
  ++claims_;
  cb::AudioMixer& mixer = world_.service<cb::AudioMixer>();
  const cb::VoiceSettings settings{volume, 1, true};
  if (clip == clip_ && mixer.state(voice_) != cb::VoiceState::Gone) {
    mixer.update(voice_, settings);
    return;
  }
  mixer.stop(voice_);
  // Cleared before the lookup, so an unknown name leaves playing() empty and lateFrame with
  // nothing to stop.
  clip_.clear();
  const cb::AudioClip* sound = mixer.bank().find(clip);
  if (!sound) {
    cb::logError("menu music: no sound named '", clip, "'");
    return;
  }
  voice_ = mixer.start(*sound, settings);
  clip_ = clip;
}

void MenuMusicPlayer::lateFrame(cb::World& world) {
  // Scene changes release the old scene's claim before the new one claims, in one frame.
  if (claims_ > 0 || clip_.empty()) return;
  world.service<cb::AudioMixer>().stop(voice_);
  clip_.clear();
}

void MenuMusic::onEnable() { world().service<MenuMusicPlayer>().claim(clip, volume); }

void MenuMusic::onDisable() {
  if (MenuMusicPlayer* player = world().findService<MenuMusicPlayer>()) player->release();
}

CB_REGISTER(MenuMusic) {
  CB_FIELD(c, clip);
  CB_FIELD(c, volume);
}

}  // namespace game
