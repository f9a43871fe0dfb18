/*
 * Keeps progress as typed values by key in memory and saves them to one JSON file with a backup
 * beside it. open() loads a folder's save, setters change memory and mark it dirty, and
 * writeIfDue(), called repeatedly with the time, lets changes gather before flush() writes them. A
 * write goes to a temporary file that then replaces the save, and a failed one leaves the store
 * dirty so it is tried again. fileIsGood_ tells whether the file on disk is fit to become the
 * backup.
 */
#include "engine/core/progress_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/progress_store_file.hpp"
#include "engine/core/regular_file.hpp"

namespace cb {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A file with another number is refused by parse() and then handled by load() as damaged, so
// raising this gives up existing saves unless parse() learns to read them.
constexpr int kFormat = 1;
constexpr const char* kFileName = "progress.json";

// Appends to the whole name, so progress.json gives progress.json.bak; replacing the extension
// would lose the .json.
fs::path withSuffix(const fs::path& file, const char* suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// Bad bytes in a string must not stop a save: they become U+FFFD.
std::string dump(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// The JSON library keeps non-negative and negative integers as different types, hence two range
// checks. 3000000000 is refused rather than wrapped, and so is 1.0, being a float.
std::optional<int> asInt(const Json& j) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(v);
  } else if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
  }
  return std::nullopt;
}

std::optional<float> asFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  // Checked before narrowing, as 1e39 fits a double but no float. Whole numbers are accepted, so 3
  // reads as 3.0.
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<std::string> asString(const Json& j) {
  if (!j.is_string()) return std::nullopt;
  return j.get<std::string>();
}

// Writing the value a key already holds changes nothing. Floats compare by bits, so a NaN
// settles and -0 stays apart from 0.
template <class T>
bool same(const T& held, const T& value) {
  return held == value;
}
bool same(float held, float value) {
  return std::bit_cast<std::uint32_t>(held) == std::bit_cast<std::uint32_t>(value);
}
bool same(const std::string& held, std::string_view value) { return held == value; }

// Gives the shortest text that reads back as the same float: 0.1 rather than 0.10000000149.
std::string floatText(float v) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

}  // namespace

ProgressStore::ProgressStore() = default;

// A change still waiting for its delay gets its last chance to be saved here.
ProgressStore::~ProgressStore() { flush(); }

void ProgressStore::open(const std::filesystem::path& folder) {
  // Pending changes belong to the previous folder, so they are written while file_ and values_
  // still describe it.
  flush();
  values_.clear();
  file_.clear();
  dirty_ = false;
  fileIsGood_ = false;
  lastWriteFailed_ = false;
  backupFailed_ = false;
  dueAt_ = -1;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    logError("progress store: cannot make the folder ", printable(folder.string()), " (",
             error.message(), "); progress will not be saved");
    // file_ is still empty, so flush() does nothing and the store works in memory alone.
    return;
  }
  // Unchecked, a folder that cannot be read would start fresh without a word, and one that
  // cannot be written would fail its first save in a line that hides why.
  const auto refused = [&](int access, std::string_view then) {
    // AT_EACCESS asks for the effective user's rights, the ones later reads and writes are judged
    // by, not the real user's.
    if (::faccessat(AT_FDCWD, folder.c_str(), access, AT_EACCESS) == 0) return false;
    logError("progress store: cannot ", access == W_OK ? "write to" : "read", " the folder ",
             printable(folder.string()), " (", std::strerror(errno), "); ", then);
    return true;
  };
  // A save never read must not be written over.
  if (refused(R_OK | X_OK, "progress will not be saved")) return;
  // Setting file_ is what allows writing, so it waits until the folder is known to be readable.
  file_ = folder / kFileName;
  load();
  // Saves are tried as usual, failing without a word, until one goes through.
  if (refused(W_OK, "progress is kept in memory until it can be saved")) lastWriteFailed_ = true;
}

// Gives null both for an absent key and for one holding another type. Nothing is converted: after
// setFloat of 2, getInt on that key returns its fallback.
template <class T>
const T* ProgressStore::held(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int ProgressStore::getInt(std::string_view key, int fallback) const {
  const int* v = held<int>(key);
  return v ? *v : fallback;
}

float ProgressStore::getFloat(std::string_view key, float fallback) const {
  const float* v = held<float>(key);
  return v ? *v : fallback;
}

std::string ProgressStore::getString(std::string_view key, std::string_view fallback) const {
  const std::string* v = held<std::string>(key);
  return v ? *v : std::string(fallback);
}

// True for a value of whichever type, so a getter may still return its fallback for this key.
bool ProgressStore::hasKey(std::string_view key) const { return values_.contains(key); }

void ProgressStore::setInt(std::string_view key, int value) { set(key, value); }
void ProgressStore::setFloat(std::string_view key, float value) { set(key, value); }
void ProgressStore::setString(std::string_view key, std::string_view value) { set(key, value); }
// Updates memory without asking for a write, so a value that changes each frame does not keep the
// disk busy. It is saved along with the next change that does ask.
void ProgressStore::setFrameFloat(std::string_view key, float value) { set(key, value, false); }

template <class T>
void ProgressStore::set(std::string_view key, T value, bool makesWriteDue) {
  using Held = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), Value(std::in_place_type<Held>, value));
  } else if (Held* held = std::get_if<Held>(&it->second)) {
    // Leaving before dirty_ is set means that storing an unchanged value causes no write.
    if (same(*held, value)) return;
    *held = value;
  } else {
    // The key held another type; the new value replaces it, type included.
    it->second.template emplace<Held>(value);
  }
  if (makesWriteDue) dirty_ = true;
}

void ProgressStore::writeIfDue(double realTime) {
  if (!dirty_) return;
  // A negative dueAt_ means no write is planned. The first call after a change starts the wait,
  // and later changes do not extend it, so steady changes still reach the disk.
  if (dueAt_ < 0) {
    dueAt_ = realTime + kWriteDelay;
    return;
  }
  if (realTime >= dueAt_) flush();
}

void ProgressStore::flush() {
  if (!dirty_ || file_.empty()) return;
  const std::string problem = write();
  // Cleared on failure too: dirty_ stays set then, so the next writeIfDue() starts a fresh wait
  // and the retry comes after it.
  dueAt_ = -1;
  if (problem.empty()) {
    dirty_ = false;
    lastWriteFailed_ = false;
    return;
  }
  // A full disk fails every retry: say so once, not once a second.
  if (!lastWriteFailed_) logError("progress store: cannot save (", problem, "); will retry");
  lastWriteFailed_ = true;
}

std::vector<std::pair<std::string, ProgressStore::Value>> ProgressStore::entries() const {
  std::vector<std::pair<std::string, Value>> out(values_.begin(), values_.end());
  // Sorting by key gives the same order each time, whatever order the map keeps.
  std::ranges::sort(out, {}, &std::pair<std::string, Value>::first);
  return out;
}

// Strings are shown as one-line JSON, so line breaks appear escaped and the text "5" differs from
// the number 5. Keys can be moved out because entries() returns a copy.
std::vector<std::pair<std::string, std::string>> ProgressStore::listing() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& [key, value] : entries()) {
    if (const int* i = std::get_if<int>(&value))
      out.emplace_back(std::move(key), std::to_string(*i));
    else if (const float* f = std::get_if<float>(&value))
      out.emplace_back(std::move(key), floatText(*f));
    else
      out.emplace_back(std::move(key), dump(Json(std::get<std::string>(value)), -1));
  }
  return out;
}

// Returns what is wrong, or an empty text on success. One bad entry refuses the whole file, which
// lets load() turn to the backup instead of going on with part of a save.
std::string ProgressStore::parse(const std::string& text, Map& out) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    // Every error of the reader (a number out of range too) is a damaged file.
    const std::string what = e.what();
    // The library's messages open with a bracketed id; the log gets what follows it.
    return printable(what.substr(what.find("] ") + 2));
  }
  if (!doc.is_object()) return "not a JSON object";
  const auto format = doc.find("format");
  if (format == doc.end() || *format != kFormat) return "unknown format";

  struct Section {
    const char* name;
    const char* holds;
    std::optional<Value> (*convert)(const Json&);
  };
  // Each row ties a section to the words for its error message and to the conversion its entries
  // must pass. A new value type needs a row here and a branch in write().
  static constexpr Section kSections[] = {
      {"ints", "an int",
       [](const Json& j) -> std::optional<Value> {
         if (auto v = asInt(j)) return *v;
         return std::nullopt;
       }},
      {"floats", "a float",
       [](const Json& j) -> std::optional<Value> {
         if (auto v = asFloat(j)) return *v;
         return std::nullopt;
       }},
      {"strings", "a string",
       [](const Json& j) -> std::optional<Value> {
         if (auto v = asString(j)) return std::move(*v);
         return std::nullopt;
       }},
  };
  // Filled apart from out and swapped in at the end, so a failure halfway leaves the caller's map
  // untouched.
  Map values;
  for (const Section& section : kSections) {
    const auto part = doc.find(section.name);
    // An absent section counts as empty, not as damage.
    if (part == doc.end()) continue;
    if (!part->is_object()) return detail::concat('"', section.name, "\" is not an object");
    for (const auto& [key, json] : part->items()) {
      std::optional<Value> value = section.convert(json);
      if (!value)
        return detail::concat('"', section.name, "\" entry \"", printable(key), "\" is not ",
                              section.holds);
      // In memory a key holds one value of one type, so a key in both ints and floats has no right
      // answer.
      if (!values.emplace(key, std::move(*value)).second)
        return detail::concat("key \"", printable(key), "\" is in two sections");
    }
  }
  out.swap(values);
  return {};
}

FileText ProgressStore::read(const std::filesystem::path& path, Map& out) {
  FileText file = readRegularFile(path, kMaxFileBytes);
  // A parse error goes into the same field as a read error, so callers have two things to test:
  // found, and an empty problem.
  if (file.problem.empty() && file.found) file.problem = parse(file.text, out);
  return file;
}

// Tries the save, then the backup, then starts empty. With neither file present that is a first
// run and nothing is logged.
void ProgressStore::load() {
  const std::string name = printable(file_.string());
  const FileText file = read(file_, values_);
  if (file.found && file.problem.empty()) {
    // Set for the main file alone. After a start from the backup it stays false, so the next write
    // does not replace that good backup with the damaged file.
    fileIsGood_ = true;
    return;
  }
  // A failed read left values_ empty, so the backup can load into the same map.
  const FileText backup = read(withSuffix(file_, ".bak"), values_);
  if (!backup.found) {
    if (file.found)
      logError("progress store: ", name, " is damaged (", file.problem,
               ") and has no backup; starting fresh");
    return;
  }
  if (backup.problem.empty()) {
    // Writes never leave the file missing: someone removed it.
    if (file.found)
      logError("progress store: ", name, " is damaged (", file.problem, "); using the backup");
    else
      logWarning("progress store: ", name, " is missing; using the backup");
    return;
  }
  if (file.found)
    logError("progress store: ", name, " is damaged (", file.problem, ") and so is its backup (",
             backup.problem, "); starting fresh");
  else
    logError("progress store: ", name, " is missing and its backup is damaged (", backup.problem,
             "); starting fresh");
}

std::string ProgressStore::write() {
  Json doc = {{"format", kFormat},
              {"ints", Json::object()},
              {"floats", Json::object()},
              {"strings", Json::object()}};
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      doc["ints"][key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      // The library would write NaN or infinity as null, and parse() would then refuse the whole
      // file. Leaving the entry out costs one key, which is absent after the next load.
      if (std::isfinite(*f))
        doc["floats"][key] = *f;
      else
        logError("progress store: \"", printable(key), "\" holds ", *f,
                 ", which JSON cannot hold; not saved");
    } else {
      doc["strings"][key] = std::get<std::string>(value);
    }
  }
  // At every instant the file is whole: the last complete save, or this one once renamed
  // over it. The backup is the file before, by a second name.
  const fs::path temporary = withSuffix(file_, ".tmp");
  if (std::string problem = writeFreshStoreFile(temporary, dump(doc, 1)); !problem.empty())
    return problem;
  // Must come before the replace, while file_ still names the previous save.
  if (fileIsGood_) keepBackup();
  if (std::string problem = replaceStoreFile(temporary, file_); !problem.empty()) return problem;
  // Set before the sync: the new file is in place by now even if the sync fails, in which case the
  // returned problem keeps the store dirty and the save is repeated.
  fileIsGood_ = true;
  return syncStoreFolder(file_);
}

void ProgressStore::keepBackup() {
  const std::string problem = keepStoreBackup(file_, withSuffix(file_, ".bak"));
  // The save goes on without it; said once, not at every save.
  if (!problem.empty() && !backupFailed_)
    logError("progress store: cannot keep the backup (", problem, "); saving without it");
  // A success clears the flag, so a later failure is reported again.
  backupFailed_ = !problem.empty();
}

}  // namespace cb
