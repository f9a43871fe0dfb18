/*
 * Builds a whole WAV file in memory, a 44-byte header and then 16-bit samples, and writes it in
 * one go. The header states the data size up front, which is why the size is worked out first.
 */
#include "engine/audio/wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/log.hpp"

namespace cb {
namespace {

// WAV fields are little-endian whatever the machine.
void put(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool writeWav(const std::filesystem::path& file, std::span<const float> samples, int channels) {
  if (channels != 1 && channels != 2) {
    logError("Sound: cannot write ", channels, " channels to ", file.string());
    return false;
  }
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
  put(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(out, 16, 4);  // format chunk size
  put(out, 1, 2);   // PCM
  put(out, static_cast<std::uint32_t>(channels), 2);
  put(out, kAudioSampleRate, 4);
  put(out, static_cast<std::uint32_t>(kAudioSampleRate * channels * 2), 4);  // bytes per second
  put(out, static_cast<std::uint32_t>(channels * 2), 2);                     // bytes per frame
  put(out, 16, 2);                                                           // bits per sample
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(out, dataBytes, 4);
  for (float s : samples) {
    // NaN and infinities become silence, because clamp() passes NaN through and lround() has no
    // defined result for it. A sample of 0.5 is stored as 16384, and -1 as -32767.
    const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767))), 2);
  }

  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Closed before the test so that a failed flush counts as well; a failed open shows up in the
  // same check.
  stream.close();
  if (!stream) {
    logError("Sound: cannot write ", file.string());
    return false;
  }
  return true;
}

}  // namespace cb
