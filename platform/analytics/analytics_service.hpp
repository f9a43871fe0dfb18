#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/inspector_page.hpp"
#include "engine/core/subsystem.hpp"

namespace cb {

class World;

/// What the analytics service raises when an event cannot be queued.
class AnalyticsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DesignEvent {
  std::string name;
  std::string time;  // UTC, "2024-05-01T12:30:00Z"
};

/// Design events, alive for the whole process: each is appended to a queue file in the save
/// folder as one JSON line, {"name": …, "time": …}, where an uploader would pick it up.
class AnalyticsService : public Subsystem, public InspectorPage {
 public:
  static constexpr const char* kQueueFile = "analytics_queue.jsonl";
  /// Events the inspector page lists, newest first.
  static constexpr std::size_t kPageEvents = 200;
  /// Seconds since 1970 in UTC; the system clock unless a test sets another.
  using Clock = std::function<std::int64_t()>;

  explicit AnalyticsService(World&);

  /// Reads the queue in `folder`. A damaged queue is set aside beside it (".damaged") with
  /// one error line, and a new one is started. Without a folder nothing is written.
  void open(const std::filesystem::path& folder);
  const std::filesystem::path& queueFile() const { return file_; }
  void setClock(Clock clock) { clock_ = std::move(clock); }

  /// Queues an event; throws AnalyticsError when the queue file cannot be written.
  void designEvent(std::string_view name);
  /// Every event in the queue, oldest first.
  const std::vector<DesignEvent>& queued() const { return queued_; }

  std::string_view pageTitle() const override { return "Analytics"; }
  /// The queue file and its length, then the newest events.
  void pageRows(std::vector<Row>& rows) const override;

 private:
  std::filesystem::path file_;
  Clock clock_;
  std::vector<DesignEvent> queued_;
};

/// "2024-05-01T12:30:00Z" for seconds since 1970.
std::string utcTimestamp(std::int64_t secondsSinceEpoch);

}  // namespace cb
