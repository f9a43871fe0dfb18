#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cb {

/// A store file read whole, or why it could not be.
struct StoreFileText {
  bool found = false;  // something is at the path, whether or not it could be read
  std::string text;
  std::string problem;  // empty once read
};

/// Reads the regular file at `path` (a link to one is followed) if it holds at most `limit`
/// bytes. A folder, a named pipe, a device or a larger file is a problem, and nothing there
/// is opened in a way that can block.
StoreFileText readStoreFile(const std::filesystem::path& path, std::size_t limit);

/// Writes `text` to a file made fresh at `path` and syncs it. Whatever a killed write left
/// there is removed first (never written through), with an error line when it was not a
/// regular file. Returns why it could not, empty when it did.
std::string writeFreshStoreFile(const std::filesystem::path& path, std::string_view text);

/// Gives the whole file `file` the second name `backup`, in place of the backup before it:
/// `file` itself stays in place throughout. Returns why it could not, empty when it did.
std::string keepStoreBackup(const std::filesystem::path& file, const std::filesystem::path& backup);

/// Moves `temporary` over `file` in one step.
std::string replaceStoreFile(const std::filesystem::path& temporary,
                             const std::filesystem::path& file);
/// Makes the renames in the folder of `file` durable.
std::string syncStoreFolder(const std::filesystem::path& file);

}  // namespace cb
