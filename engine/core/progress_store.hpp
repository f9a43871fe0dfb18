#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace cb {

struct FileText;

/// The persistent key-value store: ints, floats and strings by case-sensitive key, held in
/// memory and written to disk atomically (fresh temporary file, sync, rename) a short while
/// after a change, on every scene change and on quit. The previous good file is kept as a
/// backup; a damaged file (anything but a regular file of at most kMaxFileBytes holding a
/// store) falls back to it with one error line.
class ProgressStore {
 public:
  /// Seconds between the first unsaved change and the write that carries it.
  static constexpr double kWriteDelay = 1.0;
  /// A real save holds a few kilobytes.
  static constexpr std::size_t kMaxFileBytes = 4 << 20;

  ProgressStore();
  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  /// Reads the store file in `folder` (made if missing), replacing what is in memory after
  /// writing any pending change to the previous folder. Without a folder nothing persists.
  void open(const std::filesystem::path& folder);
  const std::filesystem::path& file() const { return file_; }

  // A read of a missing key, or of a key that holds another type, yields the default.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  bool hasKey(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  /// For a value its writer changes at frame rate (a speed, a stick's axis): kept like any
  /// other, but this write never makes a disk write due.
  void setFrameFloat(std::string_view key, float value);

  /// Frame step 9: writes the file if a change has waited kWriteDelay seconds of real time.
  void writeIfDue(double realTime);
  /// Writes now if anything changed since the last write.
  void flush();
  bool dirty() const { return dirty_; }

  using Value = std::variant<int, float, std::string>;
  std::size_t size() const { return values_.size(); }
  /// Every key with its value, sorted by key.
  std::vector<std::pair<std::string, Value>> entries() const;
  /// Every key with its value as text, sorted by key: for the inspector.
  std::vector<std::pair<std::string, std::string>> listing() const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

  /// The value of `key` if it holds a T, else null.
  template <class T>
  const T* held(std::string_view key) const;
  template <class T>
  void set(std::string_view key, T value, bool makesWriteDue = true);
  /// Fills `out` from the text of a store file; returns why it could not, empty when it could.
  static std::string parse(const std::string& text, Map& out);
  /// Reads and parses the store file at `path` into `out`.
  static FileText read(const std::filesystem::path& path, Map& out);
  void load();
  /// Writes the file atomically; returns why it could not, empty when it did.
  std::string write();
  void keepBackup();

  Map values_;
  std::filesystem::path file_;
  bool dirty_ = false;
  // Whether the file on disk is one this store read or wrote whole, so it may become the
  // backup: a damaged file must never replace a good backup.
  bool fileIsGood_ = false;
  bool lastWriteFailed_ = false;
  bool backupFailed_ = false;
  double dueAt_ = -1;
};

}  // namespace cb
