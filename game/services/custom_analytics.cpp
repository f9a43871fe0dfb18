/*
 * Sends a renamed design event and logs it; a std::exception from the service is caught before it
 * reaches the caller, and the event line is written either way.
 */
#include "game/services/custom_analytics.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "platform/analytics/analytics_service.hpp"

namespace game {

void CustomAnalytics::logDesignEvent(cb::World& world, const std::string& eventName) {
  std::string name = eventName;
  std::replace(name.begin(), name.end(), ' ', '_');
  try {
    world.service<cb::AnalyticsService>().designEvent(name);
  } catch (const std::exception& e) {
    cb::logInfo("analytics: ", e.what());
  }
  cb::logInfo("design event ", name);
}

}  // namespace game
