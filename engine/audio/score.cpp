/*
 * Turns note text and drum grids into sound by mixing rendered voices into a canvas the caller
 * owns. Positions are counted in steps and become seconds only when a sound is mixed in. Each call
 * adds to what the canvas already holds, so parts can be layered. Bad notes and lengths are logged
 * and the rest still plays.
 */
#include "engine/audio/score.hpp"

#include <charconv>
#include <cstddef>
#include <optional>

#include "engine/core/log.hpp"

namespace cb::synth {
namespace {

// "C4" is MIDI 60.
std::optional<float> parsePitch(std::string_view name) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t at = 1;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
    // The shift may leave the octave, which the sum below allows: "Cb4" gives 59 and "Bb3" gives
    // 58.
    semitone += name[at] == '#' ? 1 : -1;
    ++at;
  }
  int octave = 0;
  const auto [end, ec] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
  // The octave must be there and end the name, so "C" and "C4x" are both refused.
  if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return static_cast<float>(12 * (octave + 1) + semitone);
}

}  // namespace

void Score::melody(std::string_view notes, Voice voice, float gain, double startStep) {
  double step = startStep;
  while (!notes.empty()) {
    const std::size_t space = notes.find(' ');
    const std::string_view token = notes.substr(0, space);
    notes = space == std::string_view::npos ? std::string_view{} : notes.substr(space + 1);
    if (token.empty()) continue;

    const std::size_t colon = token.find(':');
    std::string_view pitches = token.substr(0, colon);
    double length = 1;
    if (colon != std::string_view::npos) {
      const std::string_view digits = token.substr(colon + 1);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
      if (ec != std::errc() || length <= 0) {
        logError("Sound: bad note length in '", token, "'");
        length = 1;
      }
    }
    if (pitches != "-") {
      // Held a little short of the next note, so repeated notes are heard as two.
      const auto held = static_cast<float>(length * step_ * 0.9);
      // The notes of a chord share one start and one held time; a bad name drops only that note.
      while (!pitches.empty()) {
        const std::size_t plus = pitches.find('+');
        const std::string_view name = pitches.substr(0, plus);
        pitches = plus == std::string_view::npos ? std::string_view{} : pitches.substr(plus + 1);
        if (const auto midi = parsePitch(name))
          canvas_.mix(step * step_, voice(midiToHz(*midi), held), gain);
        else
          logError("Sound: bad note '", name, "'");
      }
    }
    // Rests and bad notes advance too, so what follows keeps its place in the bar.
    step += length;
  }
}

void Score::drums(std::string_view grid, Hit hit, float gain) {
  if (grid.empty()) return;
  const Sound sound = hit();
  // Rounded to the nearest step, as the canvas length is itself rounded to whole samples and
  // truncating could lose the last step. Two seconds at 120 bpm give 2 / 0.125 = 16 steps.
  const auto steps =
      static_cast<std::size_t>(static_cast<double>(canvas_.size()) / kRate / step_ + 0.5);
  for (std::size_t i = 0; i < steps; ++i) {
    const char c = grid[i % grid.size()];
    if (c == 'x' || c == 'o')
      canvas_.mix(static_cast<double>(i) * step_, sound, c == 'x' ? gain : gain * 0.45f);
  }
}

}  // namespace cb::synth
