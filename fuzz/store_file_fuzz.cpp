// Store files from outside: whatever the bytes, the store opens with them or with nothing, and
// what it opened with it writes back and reads again unchanged.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/progress_store.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = [] {
    cb::Log::setQuiet(true);
    // Memory, where a sync costs nothing, when there is such a folder.
    const fs::path shm = "/dev/shm";
    return (fs::is_directory(shm) ? shm : fs::temp_directory_path()) /
           ("citybus_store_fuzz_" + std::to_string(::getpid()));
  }();
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "progress.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The key the harness writes may be in the bytes too; it is left out of both listings.
  const auto withoutMark = [](auto listing) {
    std::erase_if(listing, [](const auto& entry) { return entry.first == "fuzz written"; });
    return listing;
  };
  cb::ProgressStore store;
  store.open(folder);
  const auto opened = withoutMark(store.listing());
  store.setInt("fuzz written", 1);
  store.flush();
  cb::ProgressStore again;
  again.open(folder);
  if (withoutMark(again.listing()) != opened || again.getInt("fuzz written") != 1) std::abort();
  cb::Log::clearRecent();
  return 0;
}
