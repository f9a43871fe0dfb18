#pragma once

#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/subsystem.hpp"

namespace game {

/// The front end's music, one loop that plays on from screen to screen: each front-end scene
/// holds a MenuMusic naming the loop, which goes on while the next scene names the same one
/// and stops in a scene that names none (a level, which plays its own).
class MenuMusicPlayer final : public cb::Subsystem {
 public:
  explicit MenuMusicPlayer(cb::World& world) : world_(world) {}
  /// Before the mixer, which hands this frame's voices to the device.
  int order() const override { return 50; }
  void lateFrame(cb::World& world) override;

  void claim(const std::string& clip, float volume);
  void release() { --claims_; }
  const std::string& playing() const { return clip_; }

 private:
  cb::World& world_;
  std::string clip_;
  cb::VoiceId voice_;
  int claims_ = 0;
};

/// Asks for the front end's music loop while its scene is on.
class MenuMusic : public cb::Behaviour {
 public:
  /// A sound of the bank, played in a loop.
  std::string clip = "music_menu";
  float volume = 0.5f;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
