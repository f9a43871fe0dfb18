/*
 * Keeps a list of named, timestamped events in memory and mirrors it to a file of JSON lines.
 * open() picks the file and loads what earlier runs left there; designEvent() then appends to the
 * file and the list alike. Until open() is given a folder, the path stays empty and events live in
 * memory only. The inspector page reads the list, not the file.
 */
#include "platform/analytics/analytics_service.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.hpp"

namespace cb {

namespace fs = std::filesystem;

namespace {

std::int64_t systemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// One queue line, or nothing when the line is not one.
std::optional<DesignEvent> parseLine(const std::string& line) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check.
  const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto name = j.find("name");
  const auto time = j.find("time");
  if (name == j.end() || !name->is_string() || time == j.end() || !time->is_string())
    return std::nullopt;
  return DesignEvent{name->get<std::string>(), time->get<std::string>()};
}

}  // namespace

std::string utcTimestamp(std::int64_t secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm parts{};
  gmtime_r(&t, &parts);
  // For four-digit years the text takes 20 characters and the terminator, so it fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

AnalyticsService::AnalyticsService(World&) : clock_(systemSeconds) {}

void AnalyticsService::open(const fs::path& folder) {
  queued_.clear();
  file_.clear();
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  file_ = folder / kQueueFile;
  std::ifstream in(file_);
  // A queue that cannot be opened, as on a first run, leaves the list empty; file_ stays set, so
  // the first event creates the file.
  if (!in) return;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    if (auto event = parseLine(line)) {
      queued_.push_back(std::move(*event));
      continue;
    }
    // One bad line condemns the whole queue. The stream is closed first so the file is not held
    // open while it is renamed.
    in.close();
    fs::path aside = file_;
    aside += ".damaged";
    fs::rename(file_, aside, ec);
    logError(file_.generic_string(), ":", lineNumber, ": not an analytics event; the queue is set ",
             "aside as ", aside.filename().string(), " and a new one is started");
    queued_.clear();
    return;
  }
}

void AnalyticsService::designEvent(std::string_view name) {
  DesignEvent event{std::string(name), utcTimestamp(clock_())};
  // The file is written before the list, so an event whose write fails throws and never enters the
  // list.
  if (!file_.empty()) {
    std::ofstream out(file_, std::ios::app);
    // The indent of -1 keeps each event on one line, as open() expects; invalid UTF-8 in a name is
    // replaced rather than making dump() throw.
    out << nlohmann::json{{"name", event.name}, {"time", event.time}}.dump(
               -1, ' ', false, nlohmann::json::error_handler_t::replace)
        << '\n';
    out.flush();
    if (!out) throw AnalyticsError("analytics: cannot write " + file_.generic_string());
  }
  queued_.push_back(std::move(event));
}

void AnalyticsService::pageRows(std::vector<Row>& rows) const {
  rows.push_back({"queue", file_.empty() ? "kept in memory only" : file_.generic_string()});
  rows.push_back({"events", std::to_string(queued_.size())});
  // The newest only: a queue kept across many runs can grow long.
  const std::size_t shown = std::min(queued_.size(), kPageEvents);
  for (std::size_t i = 0; i < shown; ++i) {
    // Counts back from the end: with 5 events, i = 0 gives index 4, the newest.
    const DesignEvent& e = queued_[queued_.size() - 1 - i];
    rows.push_back({e.time, e.name});
  }
}

}  // namespace cb
