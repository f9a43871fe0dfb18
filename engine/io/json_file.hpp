#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/json_doc.hpp"

namespace cb {

/// A JSON file read from disk: its parsed text, or why there is none.
struct JsonFile {
  std::shared_ptr<const JsonDoc> doc;  // null when missing or malformed
  bool missing = false;
  std::string error;  // one line naming the file (and the line, for malformed text)
};

JsonFile readJsonFile(const std::filesystem::path& file);

/// The same, parsed once per process and shared: twenty levels that use one prefab read it
/// once. A file changed on disk since it was read is read again.
JsonFile readJsonFileCached(const std::filesystem::path& file);

}  // namespace cb
