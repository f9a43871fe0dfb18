/*
 * Loads a JSON file into a shared read-only document, either afresh or through a process-wide
 * cache behind a mutex; a file that fails gives a null document and an error line instead.
 */
#include "engine/io/json_file.hpp"

#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

namespace cb {

namespace fs = std::filesystem;

JsonFile readJsonFile(const fs::path& file) {
  JsonFile out;
  const std::string name = file.generic_string();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    out.missing = true;
    out.error = located(name, 0, "no such file");
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.error = located(name, 0, "cannot be read");
    return out;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto doc = std::make_shared<JsonDoc>();
  if (!doc->parse(text)) {
    out.error = located(name, doc->errorLine(), doc->error());
    return out;
  }
  out.doc = std::move(doc);
  return out;
}

namespace {

struct Cached {
  fs::file_time_type written;
  std::uintmax_t size = 0;
  std::shared_ptr<const JsonDoc> doc;
};

}  // namespace

JsonFile readJsonFileCached(const fs::path& file) {
  static std::mutex lock;
  static std::unordered_map<std::string, Cached> cache;
  const std::string key = file.lexically_normal().generic_string();
  std::error_code timeError, sizeError;
  // The stamps are taken before the text is read: if the file is written in between, the entry
  // keeps the older stamps and the next call reads it again.
  const fs::file_time_type written = fs::last_write_time(file, timeError);
  const std::uintmax_t size = fs::file_size(file, sizeError);
  const bool stamped = !timeError && !sizeError;
  {
    const std::scoped_lock guard(lock);
    const auto it = cache.find(key);
    if (stamped && it != cache.end() && it->second.written == written && it->second.size == size)
      return JsonFile{it->second.doc, false, {}};
  }
  // Parsing runs outside the lock, so a big file does not hold up other callers. Two threads may
  // parse the same file; the later store stays. Failures are not cached.
  JsonFile read = readJsonFile(file);
  if (read.doc && stamped) {
    const std::scoped_lock guard(lock);
    cache[key] = Cached{written, size, read.doc};
  }
  return read;
}

}  // namespace cb
