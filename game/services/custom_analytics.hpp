#pragma once

#include <string>

namespace cb {
class World;
}

namespace game {

/// The game's door to the analytics service.
struct CustomAnalytics {
  /// Sends a design event named `eventName` with its spaces made underscores, and writes the
  /// name as a debug line; an error of the service becomes a debug line too.
  static void logDesignEvent(cb::World& world, const std::string& eventName);
};

}  // namespace game
