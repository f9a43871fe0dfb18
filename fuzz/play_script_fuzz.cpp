// Play scripts from outside: whatever the bytes, the parser gives one typed command per line
// that holds one, in order, or refuses the script with a line that names the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/headless/play_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = cb::PlayScript::parse(text, "fuzz.txt", error);
  if (!script) {
    // One line naming the file, with nothing of the input raw in it.
    const bool raw = std::ranges::any_of(error, [](unsigned char c) { return c < 0x20; });
    if (!error.starts_with("fuzz.txt:") || raw) std::abort();
    return 0;
  }
  int previous = 0;
  for (const cb::ScriptLine& line : script->lines()) {
    if (line.number <= previous) std::abort();
    previous = line.number;
  }
  return 0;
}
