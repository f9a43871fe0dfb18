/*
 * Carries out the POSIX steps of an atomic save, each returning an empty string on success or a
 * message naming the path. New text goes into a fresh, synced file, the current file gets a second
 * name as backup, and a rename then swaps the new file in. The backup must be linked before that
 * rename, since afterwards the name leads to the new contents. Syncing the folder comes last, to
 * make the rename durable.
 */
#include "engine/core/progress_store_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"

namespace cb {
namespace {

namespace fs = std::filesystem;

std::string failure(const char* what, const fs::path& path, int error) {
  return detail::concat(what, ' ', printable(path.string()), ": ", std::strerror(error));
}

std::string writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    // A write may take only part of the text: if 4 of 10 bytes went out, the next pass starts at
    // the fifth with 6 left.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return ::fsync(fd) == 0 ? std::string() : std::strerror(errno);
}

}  // namespace

std::string writeFreshStoreFile(const fs::path& path, std::string_view text) {
  struct stat info {};
  // lstat looks at a symbolic link itself, so the link is removed and its target left alone.
  if (::lstat(path.c_str(), &info) == 0) {
    if (::unlink(path.c_str()) != 0) return failure("cannot remove", path, errno);
    if (!S_ISREG(info.st_mode))
      logError("progress store: ", printable(path.string()),
               " was not a regular file; it is removed");
  }
  // Exclusive: should anything appear at the path meanwhile, this fails instead of using it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return failure("cannot create", path, errno);
  std::string problem = writeAll(fd, text);
  // An error from close is reported only when writing succeeded, so the first cause is kept.
  if (::close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
  if (!problem.empty())
    return detail::concat("cannot write ", printable(path.string()), ": ", problem);
  return {};
}

std::string keepStoreBackup(const fs::path& file, const fs::path& backup) {
  // linkat refuses an existing name, so the old backup goes first; having none is fine.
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
  // Saved before close, which may change errno.
  const int error = errno;
  if (fd >= 0) ::close(fd);
  return synced ? std::string() : failure("cannot sync", folder, error);
}

}  // namespace cb
