/*
 * Tests the queue of analytics events and the file that carries it from one run to the next. The
 * fixture gives each test process a folder of its own and fixes the clock, so the lines written
 * can be compared letter by letter. Events go in through `designEvent` and are checked in three
 * places: the lines on disk, the queue in memory and the rows of the inspector page.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "platform/analytics/analytics_service.hpp"

namespace {

namespace fs = std::filesystem;

class Analytics : public ::testing::Test {
 protected:
  // Clears the folder beforehand too, in case a run that broke off left one behind under the same
  // process number.
  Analytics() {
    fs::remove_all(folder);
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
  }
  ~Analytics() override {
    cb::Log::setQuiet(false);
    fs::remove_all(folder);
  }
  cb::AnalyticsService& open() {
    auto& a = world.service<cb::AnalyticsService>();
    // Fixes the time at the moment that the timestamp test below spells out as 12:30 on 1 May
    // 2024.
    a.setClock([] { return std::int64_t{1714566600}; });
    a.open(folder);
    return a;
  }
  std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  cb::World world;
  fs::path folder = fs::temp_directory_path() / ("citybus_analytics_" + std::to_string(::getpid()));
};

TEST(UtcTimestamp, WritesUtcSeconds) {
  EXPECT_EQ(cb::utcTimestamp(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(cb::utcTimestamp(1714566600), "2024-05-01T12:30:00Z");
}

TEST_F(Analytics, EachEventIsOneJsonLineThatTheNextRunReadsBack) {
  cb::AnalyticsService& a = open();
  a.designEvent("level_start_3");
  a.designEvent("say \"hi\"");
  EXPECT_EQ(lines(a.queueFile()),
            (std::vector<std::string>{R"({"name":"level_start_3","time":"2024-05-01T12:30:00Z"})",
                                      R"({"name":"say \"hi\"","time":"2024-05-01T12:30:00Z"})"}));
  // A second world stands in for the next run: its service shares nothing with the first but the
  // folder. The first is still alive, so events must reach the disk when they are made and not at
  // shutdown.
  cb::World later;
  auto& again = later.service<cb::AnalyticsService>();
  again.open(folder);
  ASSERT_EQ(again.queued().size(), 2u);
  EXPECT_EQ(again.queued()[1].name, "say \"hi\"");
  EXPECT_EQ(again.queued()[1].time, "2024-05-01T12:30:00Z");
}

TEST_F(Analytics, ADamagedQueueIsSetAsideWithOneLineAndANewOneStarts) {
  fs::create_directories(folder);
  const fs::path queue = folder / cb::AnalyticsService::kQueueFile;
  // Three kinds of damage: a line cut off after a good one, JSON that is not an object, and a name
  // that is not a string. In the first case the good line is set aside with the rest, so the queue
  // starts empty.
  for (const char* damage :
       {"{\"name\":\"ok\",\"time\":\"t\"}\n{\"name\":", "[1]\n", "{\"name\":3}\n"}) {
    std::ofstream(queue) << damage;
    cb::Log::clearRecent();
    cb::AnalyticsService& a = open();
    EXPECT_TRUE(a.queued().empty()) << damage;
    EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "not an analytics event")) << damage;
    fs::path aside = queue;
    aside += ".damaged";
    EXPECT_TRUE(fs::exists(aside)) << damage;
    a.designEvent("after");
    EXPECT_EQ(lines(queue).size(), 1u) << damage;
  }
}

TEST_F(Analytics, ThePageListsTheNewestEventsFirst) {
  cb::AnalyticsService& a = open();
  for (std::size_t i = 0; i < cb::AnalyticsService::kPageEvents + 5; ++i)
    a.designEvent("e" + std::to_string(i));
  std::vector<cb::InspectorPage::Row> rows;
  a.pageRows(rows);
  // The page holds two rows of its own, the second giving the total, and then the events. With 20
  // events to a page, 25 are made, e0 to e24; the rows run from e24 down to e5 and the five oldest
  // are left out.
  ASSERT_EQ(rows.size(), 2 + cb::AnalyticsService::kPageEvents);
  EXPECT_EQ(rows[1].value, std::to_string(cb::AnalyticsService::kPageEvents + 5));
  EXPECT_EQ(rows[2].value, "e" + std::to_string(cb::AnalyticsService::kPageEvents + 4));
  EXPECT_EQ(rows.back().value, "e5");
}

TEST_F(Analytics, WithoutAFolderEventsStayInMemory) {
  auto& a = world.service<cb::AnalyticsService>();
  a.designEvent("x");
  EXPECT_EQ(a.queued().size(), 1u);
  EXPECT_TRUE(a.queueFile().empty());
}

}  // namespace
