#pragma once

#include <string_view>

#include "engine/audio/synth.hpp"

namespace cb::synth {

using Voice = Sound (*)(float hz, float held);
using Hit = Sound (*)();

/// Lays notes written as text into a canvas, in steps of a sixteenth note.
///
/// Melodies are tokens separated by spaces: a note name with octave ("E5", "F#4", "Bb3"), a
/// chord of them joined by '+' ("C4+E4+G4"), or '-' for a rest, each with an optional length
/// in steps after ':' (default 1). Drum grids have one character per step: 'x' a hit, 'o' a
/// soft hit, anything else silence; a grid repeats until the canvas is full.
class Score {
 public:
  Score(Canvas& canvas, float bpm) : canvas_(canvas), step_(60.0 / bpm / 4) {}
  void melody(std::string_view notes, Voice voice, float gain, double startStep = 0);
  void drums(std::string_view grid, Hit hit, float gain);

 private:
  Canvas& canvas_;
  double step_;
};

}  // namespace cb::synth
