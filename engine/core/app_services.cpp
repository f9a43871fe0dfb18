#include "engine/core/app_services.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.hpp"

extern char** environ;

namespace cb {
namespace {

bool isWebLink(std::string_view url) {
  auto starts = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
  if (!starts("https://") && !starts("http://")) return false;
  // Control characters have no place in a link and could confuse the opener.
  for (unsigned char ch : url)
    if (ch < 0x20 || ch == 0x7f) return false;
  return true;
}

}  // namespace

bool AppServices::openUrl(std::string_view url) {
  if (!isWebLink(url)) {
    logError("refused to open '", printable(url), "': only http and https links are opened");
    return false;
  }
  opened_.emplace_back(url);
  logInfo("open link: ", url);
  if (!launchBrowser_) return true;
  // The link is one argument of xdg-open, never parsed by a shell.
  std::string link(url);
  char opener[] = "xdg-open";
  char* argv[] = {opener, link.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    logError("could not start the browser for ", printable(url));
    return false;
  }
  // Reap the opener when it exits, so no finished process lingers until the game quits.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace cb
