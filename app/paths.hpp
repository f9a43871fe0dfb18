#pragma once

#include <filesystem>
#include <string>

namespace citybus {

/// The content folder: installed beside the executable (../share/citybus/content), else the
/// source tree the executable was built from.
std::filesystem::path findContent(const std::filesystem::path& executable);

/// Where the progress is saved: the given folder, else $XDG_DATA_HOME/citybus, else
/// ~/.local/share/citybus.
std::filesystem::path dataFolder(const std::string& given);

}  // namespace citybus
