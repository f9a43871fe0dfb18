#pragma once

#include <string>
#include <vector>

namespace cb {

/// Every clip and the mix run at this rate, so playback never converts rates.
inline constexpr int kAudioSampleRate = 44100;

/// A synthesised sound: mono float samples in -1..1.
struct AudioClip {
  std::string name;
  std::vector<float> samples;
  /// Made to repeat: its end runs on into its start without a step.
  bool loops = false;

  double seconds() const { return static_cast<double>(samples.size()) / kAudioSampleRate; }
};

}  // namespace cb
