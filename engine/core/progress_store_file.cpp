#include "engine/core/progress_store_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"

namespace cb {
namespace {

namespace fs = std::filesystem;

std::string failure(const char* what, const fs::path& path, int error) {
  return detail::concat(what, ' ', printable(path.string()), ": ", std::strerror(error));
}

std::string notAFile(mode_t mode) {
  const char* kind = S_ISDIR(mode)                    ? "a folder"
                     : S_ISFIFO(mode)                 ? "a named pipe"
                     : S_ISLNK(mode)                  ? "a link"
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

std::string writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return ::fsync(fd) == 0 ? std::string() : std::strerror(errno);
}

}  // namespace

StoreFileText readStoreFile(const fs::path& path, std::size_t limit) {
  StoreFileText out;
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

std::string writeFreshStoreFile(const fs::path& path, std::string_view text) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (::unlink(path.c_str()) != 0) return failure("cannot remove", path, errno);
    if (!S_ISREG(info.st_mode))
      logError("progress store: ", printable(path.string()), " was ", notAFile(info.st_mode),
               "; it is removed");
  }
  // Exclusive: should anything appear at the path meanwhile, this fails instead of using it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return failure("cannot create", path, errno);
  std::string problem = writeAll(fd, text);
  if (::close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
  if (!problem.empty())
    return detail::concat("cannot write ", printable(path.string()), ": ", problem);
  return {};
}

std::string keepStoreBackup(const fs::path& file, const fs::path& backup) {
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT)
    return failure("cannot remove", backup, errno);
  if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW) != 0)
    return failure("cannot link", backup, errno);
  return {};
}

std::string replaceStoreFile(const fs::path& temporary, const fs::path& file) {
  if (::rename(temporary.c_str(), file.c_str()) != 0) return failure("cannot replace", file, errno);
  return {};
}

std::string syncStoreFolder(const fs::path& file) {
  const fs::path folder = file.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  return synced ? std::string() : failure("cannot sync", folder, error);
}

}  // namespace cb
