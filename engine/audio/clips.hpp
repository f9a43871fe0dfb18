#pragma once

#include "engine/audio/audio_clip.hpp"

// The game's sounds, each made from nothing by the synthesiser.
namespace cb::clips {

AudioClip click();
AudioClip engine();
AudioClip nitro();
AudioClip horn();

AudioClip levelComplete();
AudioClip levelFailed();

AudioClip musicMenu();
AudioClip musicDrive();
AudioClip musicDance();

}  // namespace cb::clips
