#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.hpp"

namespace cb {

class World;

/// Lines that engine and platform parts hand to the window's inspector, by channel (the ad
/// service writes "Ads"). Each channel keeps its last kKeep lines.
class InspectorLog : public Subsystem {
 public:
  static constexpr std::size_t kKeep = 200;

  explicit InspectorLog(World&) {}
  void add(std::string_view channel, std::string line);
  /// The lines of a channel, oldest first; empty for a channel nobody wrote.
  const std::deque<std::string>& lines(std::string_view channel) const;

 private:
  struct Channel {
    std::string name;
    std::deque<std::string> lines;
  };
  std::vector<Channel> channels_;
};

}  // namespace cb
