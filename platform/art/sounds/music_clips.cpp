#include "engine/audio/instruments.hpp"
#include "engine/audio/score.hpp"
#include "engine/audio/sound_bank.hpp"

namespace cb {
namespace {

constexpr int kBars = 4;

// A loop of whole bars on a wrapping canvas: tails of the last bar ring on into the first.
synth::Canvas loopCanvas(float bpm) { return synth::Canvas(kBars * 4 * 60.0 / bpm, true); }

constexpr float kPeak = 0.6f;

AudioClip musicMenu() {
  constexpr float kBpm = 124;
  synth::Canvas canvas = loopCanvas(kBpm);
  synth::Score score(canvas, kBpm);
  // C - Am - F - G, the tune ending on the fifth so it leans back into the start.
  score.melody(
      "E5:2 G5:2 C6:2 G5:2 A5:2 G5:2 E5:4 "
      "C5:2 E5:2 A5:3 G5:1 E5:2 C5:2 D5:4 "
      "F5:2 A5:2 C6:2 A5:2 G5:2 F5:2 E5:2 D5:2 "
      "D5:2 E5:2 F5:2 D5:2 B4:2 D5:2 G5:4",
      synth::bell, 0.5f);
  score.melody(
      "C3:3 C3:1 G2:2 C3:2 E3:2 G2:2 C3:2 G2:2 "
      "A2:3 A2:1 E2:2 A2:2 C3:2 E2:2 A2:2 E2:2 "
      "F2:3 F2:1 C3:2 F2:2 A2:2 C3:2 F2:2 C3:2 "
      "G2:3 G2:1 D3:2 G2:2 B2:2 D3:2 G2:2 B2:2",
      synth::bass, 0.55f);
  score.melody("C4+E4+G4:16 A3+C4+E4:16 F3+A3+C4:16 G3+B3+D4:16", synth::pad, 0.18f);
  score.drums("x.......x.x.....", synth::kick, 0.7f);
  score.drums("....x.......x...", synth::snare, 0.3f);
  score.drums("o.x.o.x.o.x.o.x.", synth::closedHat, 0.18f);
  return canvas.finish(kPeak);
}

AudioClip musicDrive() {
  constexpr float kBpm = 96;
  synth::Canvas canvas = loopCanvas(kBpm);
  synth::Score score(canvas, kBpm);
  // Am - F - C - G, unhurried: a soft tune over a rolling arpeggio.
  score.melody(
      "E5:4 C5:2 D5:2 E5:6 -:2 "
      "A4:4 C5:2 F5:2 E5:4 C5:4 "
      "G4:4 C5:2 E5:2 G5:6 E5:2 "
      "F5:2 E5:2 D5:4 B4:4 -:4",
      synth::pluck, 0.4f);
  score.melody(
      "A3:2 E4:2 A4:2 C5:2 A4:2 E4:2 C4:2 E4:2 "
      "F3:2 C4:2 F4:2 A4:2 F4:2 C4:2 A3:2 C4:2 "
      "C4:2 G4:2 C5:2 E5:2 C5:2 G4:2 E4:2 G4:2 "
      "G3:2 D4:2 G4:2 B4:2 G4:2 D4:2 B3:2 D4:2",
      synth::bell, 0.2f);
  score.melody("A2:8 A2:6 E2:2 F2:8 F2:6 C3:2 C3:8 C3:6 G2:2 G2:8 G2:6 D3:2", synth::bass, 0.5f);
  score.melody("A3+C4+E4:16 F3+A3+C4:16 G3+C4+E4:16 G3+B3+D4:16", synth::pad, 0.22f);
  score.drums("x.......x.......", synth::kick, 0.45f);
  score.drums("..o...o...o...o.", synth::closedHat, 0.15f);
  return canvas.finish(kPeak);
}

AudioClip musicDance() {
  constexpr float kBpm = 128;
  synth::Canvas canvas = loopCanvas(kBpm);
  synth::Score score(canvas, kBpm);
  // Am - G - F - G on the floor: a stabbing riff over an off-beat octave bass.
  score.melody(
      "A4 - C5 - E5:2 A4 - C5 - E5 - D5:2 C5:2 "
      "G4 - B4 - D5:2 G4 - B4 - D5 - E5:2 D5:2 "
      "F4 - A4 - C5:2 F4 - A4 - C5 - D5:2 C5:2 "
      "G4 - B4 - D5:2 G5:2 - F5 - E5 D5:2 B4:2",
      synth::stab, 0.45f);
  score.melody(
      "-:2 A2:2 -:2 A2:2 -:2 A2:2 -:2 A3:2 "
      "-:2 G2:2 -:2 G2:2 -:2 G2:2 -:2 G3:2 "
      "-:2 F2:2 -:2 F2:2 -:2 F2:2 -:2 F3:2 "
      "-:2 G2:2 -:2 G2:2 -:2 B2:2 -:2 D3:2",
      synth::bass, 0.6f);
  score.melody("A3+C4+E4:16 G3+B3+D4:16 F3+A3+C4:16 G3+B3+D4:16", synth::pad, 0.15f);
  score.drums("x...x...x...x...", synth::kick, 0.8f);
  score.drums("....x.......x...", synth::clap, 0.4f);
  score.drums("o.o.o.o.o.o.o.oo", synth::closedHat, 0.15f);
  score.drums("..x...x...x...x.", synth::openHat, 0.12f);
  return canvas.finish(kPeak);
}

const Listed<ClipMaker> kMusicMenu(clipMakers(), "music_menu", musicMenu);
const Listed<ClipMaker> kMusicDrive(clipMakers(), "music_drive", musicDrive);
const Listed<ClipMaker> kMusicDance(clipMakers(), "music_dance", musicDance);

}  // namespace
}  // namespace cb
