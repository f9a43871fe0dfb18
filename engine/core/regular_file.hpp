#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace cb {

/// A file read whole, or why it could not be.
struct FileText {
  bool found = false;  // something is at the path, whether or not it could be read
  std::string text;
  std::string problem;  // empty once read
};

/// Reads the regular file at `path` (a link to one is followed) if it holds at most `limit`
/// bytes. A folder, a named pipe, a device or a larger file is a problem, and nothing there
/// is opened in a way that can block.
FileText readRegularFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace cb
