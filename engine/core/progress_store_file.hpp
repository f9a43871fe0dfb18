#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cb {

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
