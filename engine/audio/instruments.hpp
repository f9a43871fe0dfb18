#pragma once

#include "engine/audio/synth.hpp"

// The voices the clips are played on. A pitched voice takes the note's frequency and how long
// it is held, and returns the note with its release; a drum returns one hit.
namespace cb::synth {

Sound bell(float hz, float held);
Sound pluck(float hz, float held);
Sound stab(float hz, float held);
Sound bass(float hz, float held);
Sound pad(float hz, float held);
Sound brass(float hz, float held);

Sound kick();
Sound snare();
Sound closedHat();
Sound openHat();
Sound clap();

}  // namespace cb::synth
