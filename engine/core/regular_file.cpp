#include "engine/core/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"

namespace cb {
namespace {

std::string notAFile(mode_t mode) {
  const char* kind = S_ISDIR(mode)                    ? "a folder"
                     : S_ISFIFO(mode)                 ? "a named pipe"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                      : "a socket";
  return detail::concat(kind, ", not a file");
}

// Reads to the end, or to one byte past `limit`.
bool readAll(int fd, std::string& text, std::size_t sizeHint, std::size_t limit) {
  std::size_t size = 0;
  text.resize(std::min(sizeHint, limit) + 1);
  for (;;) {
    if (size == text.size()) {
      if (size > limit) break;
      text.resize(std::min(2 * size, limit + 1));
    }
    const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  text.resize(size);
  return true;
}

}  // namespace

FileText readRegularFile(const std::filesystem::path& path, std::size_t limit) {
  FileText out;
  // Non-blocking: opening a named pipe would otherwise wait for a writer. What is read is
  // what was opened, so nothing can be put in its place in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    out.found = errno != ENOENT;
    if (out.found) out.problem = detail::concat("cannot be read: ", std::strerror(errno));
    return out;
  }
  out.found = true;
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    out.problem = detail::concat("cannot be read: ", std::strerror(errno));
  else if (!S_ISREG(info.st_mode))
    out.problem = notAFile(info.st_mode);
  else if (!readAll(fd, out.text, static_cast<std::size_t>(info.st_size), limit))
    out.problem = detail::concat("cannot be read: ", std::strerror(errno));
  else if (out.text.size() > limit)
    out.problem = detail::concat("larger than ", limit, " bytes");
  ::close(fd);
  return out;
}

}  // namespace cb
