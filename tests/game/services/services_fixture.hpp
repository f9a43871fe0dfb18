#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/services/quillop_ads.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/analytics/analytics_service.hpp"

namespace svctest {

constexpr float kFrame = 1.0f / 60;

/// One request of the ad log, as the tests compare them.
struct Request {
  std::string what;
  int placement;
  bool operator==(const Request&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Request& r) {
  return out << r.what << " @" << r.placement;
}
using Requests = std::vector<Request>;

/// A world whose ad service knows two links, with the log kept quiet.
class Services : public ::testing::Test {
 protected:
  Services() {
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
    cb::AdConfig config;
    config.rateUsLink = "https://example.org/rate";
    config.moreGamesLink = "https://example.org/more";
    ads().configure(config);
  }
  ~Services() override { cb::Log::setQuiet(false); }

  cb::AdService& ads() { return world.service<cb::AdService>(); }
  /// A facade that has started (so the service is initialised) at placement `sceneIndex`.
  game::QuillopAds& startFacade(int sceneIndex = 0) {
    auto& facade = world.scene().createObject("QuillopAds").addComponent<game::QuillopAds>();
    facade.SceneIndex = sceneIndex;
    world.frame(kFrame);
    return facade;
  }
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.frame(kFrame);
  }
  /// The ad requests from `from` on.
  Requests requests(std::size_t from = 0) {
    Requests out;
    for (std::size_t i = from; i < ads().log().size(); ++i)
      out.push_back({ads().log()[i].what, ads().log()[i].placement});
    return out;
  }
  std::vector<std::string> designEvents() {
    std::vector<std::string> names;
    for (const cb::DesignEvent& e : world.service<cb::AnalyticsService>().queued())
      names.push_back(e.name);
    return names;
  }
  void failOn(std::vector<std::string> requests) {
    cb::AdConfig failing = ads().config();
    failing.failingRequests = std::move(requests);
    ads().configure(failing);
  }

  cb::World world;
};

}  // namespace svctest
