// The services' share of a frame while ads are on screen (a banner and a full-screen ad
// counting down, drawn by prefab views), and the cost of queueing one design event.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "heap_counter.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/analytics/analytics_service.hpp"

namespace {

cb::AdConfig adConfig() {
  cb::AdConfig c;
  c.houseAds = {{"Free Driving", "No timer", "ads/pictures/free_driving"}};
  c.placements = {{3, "", cb::BannerSlot::Bottom, cb::InterstitialStyle::Video, 0}};
  c.interstitialCountdown = 1e6f;  // stays up, counting, for the whole run
  return c;
}

void BM_FrameWithAdsOnScreen(benchmark::State& state) {
  cb::Log::setQuiet(true);
  cb::World world;
  auto& ads = world.service<cb::AdService>();
  ads.configure(adConfig(), CITYBUS_CONTENT_DIR);
  ads.initialise(true);
  ads.showBanner(3);
  ads.showInterstitial(3);
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);  // the views are built
  long perFrame = 0;
  for (auto _ : state) {
    const long before = bench::heapAllocations();
    world.frame(1.0f / 60);
    perFrame = bench::heapAllocations() - before;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(perFrame);
  state.counters["objects"] = static_cast<double>(world.scene().objectCount());
  cb::Log::setQuiet(false);
}
BENCHMARK(BM_FrameWithAdsOnScreen);

void BM_QueueADesignEvent(benchmark::State& state) {
  cb::World world;
  const auto folder =
      std::filesystem::temp_directory_path() / ("citybus_bench_" + std::to_string(::getpid()));
  auto& analytics = world.service<cb::AnalyticsService>();
  analytics.open(folder);
  for (auto _ : state) analytics.designEvent("level_start_3");
  state.counters["queued"] = static_cast<double>(analytics.queued().size());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_QueueADesignEvent);

}  // namespace
