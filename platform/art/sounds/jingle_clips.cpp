#include "engine/audio/instruments.hpp"
#include "engine/audio/score.hpp"
#include "engine/audio/sound_bank.hpp"

namespace cb {
namespace {

AudioClip levelComplete() {
  synth::Canvas canvas(2.2, false);
  synth::Score score(canvas, 150);
  // A run up the major chord that lands on a ringing top note.
  score.melody("G4 C5 E5 G5 C6:2 G5 C6:8", synth::bell, 0.6f);
  score.melody("G4 C5 E5 G5 C6:2 G5 C6:8", synth::pluck, 0.25f);
  score.melody("-:6 C4+E4+G4+C5:9", synth::pad, 0.3f);
  score.melody("-:6 C3:9", synth::bass, 0.5f);
  score.drums("oooo--x---------------", synth::snare, 0.25f);
  return canvas.finish(0.75f);
}

AudioClip levelFailed() {
  synth::Canvas canvas(2.8, false);
  synth::Score score(canvas, 120);
  // Three steps down and a long sagging note.
  score.melody("G4:3 F#4:3 F4:3 E4:8", synth::brass, 0.6f);
  score.melody("G2:3 F#2:3 F2:3 E2:8", synth::bass, 0.45f);
  score.melody("-:9 E3+B3:8", synth::pad, 0.2f);
  return canvas.finish(0.7f);
}

const Listed<ClipMaker> kLevelComplete(clipMakers(), "level_complete", levelComplete);
const Listed<ClipMaker> kLevelFailed(clipMakers(), "level_failed", levelFailed);

}  // namespace
}  // namespace cb
