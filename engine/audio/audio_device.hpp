#pragma once

namespace cb {

/// Something that pulls the mix out of an AudioMixer from its own thread, such as a sound
/// card. While one is attached it sets the pace of playback; without one the mixer moves its
/// voices on with the frame clock, as a silent device would.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Stops pulling: once it returns, no mix call is running or will start.
  virtual void close() = 0;
};

}  // namespace cb
