/*
 * Picks the content and save folders by trying places in order, moving on when a file is missing
 * or a variable is unset or empty.
 */
#include "paths.hpp"

#include <cstdlib>

namespace citybus {

std::filesystem::path findContent(const std::filesystem::path& executable) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(executable, ec);
  // Two steps up from the executable: /usr/bin/citybus leads to /usr/share/citybus/content.
  const fs::path installed = exe.parent_path().parent_path() / "share" / "citybus" / "content";
  if (fs::exists(installed / "build.json", ec)) return installed;
  return CITYBUS_SOURCE_CONTENT_DIR;
}

std::filesystem::path dataFolder(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "citybus";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "citybus";
  return std::filesystem::current_path() / "citybus-data";
}

}  // namespace citybus
