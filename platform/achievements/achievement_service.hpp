#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/inspector_page.hpp"
#include "engine/core/subsystem.hpp"

namespace cb {

class Object;
class World;

struct AchievementInfo {
  std::string id;
  std::string title;
  std::string description;
};

struct LeaderboardInfo {
  std::string id;
  std::string title;
};

struct AchievementConfig {
  /// Sign-in fails and every report is refused, as on a phone without a connection.
  bool offline = false;
  std::vector<AchievementInfo> achievements;
  std::vector<LeaderboardInfo> leaderboards;
};

/// Reads content/services/achievements.json; a missing or damaged file gets one error line
/// and an empty configuration.
AchievementConfig loadAchievementConfig(const std::filesystem::path& file);

/// The phone's achievements and leaderboard, our own and local, alive for the whole process:
/// sign-in, achievement progress and best scores, kept in the progress store (so in the save
/// folder), and its own screens drawn over the game. Answers come late in the frame (step 7),
/// never inside the call, as from a real service.
class AchievementService : public Subsystem, public InspectorPage {
 public:
  /// Store keys: the prefix and the achievement id (a float, 0 to 100); the prefix and the
  /// leaderboard id (the best score as decimal text, since it is 64-bit).
  static constexpr std::string_view kProgressPrefix = "achievement.";
  static constexpr std::string_view kBestPrefix = "leaderboard.";
  using Done = std::function<void(bool success)>;

  explicit AchievementService(World& world);
  ~AchievementService() override;

  /// `contentDir` holds the screens' prefabs (prefabs/services); without it none is drawn.
  void configure(AchievementConfig config, std::filesystem::path contentDir = {});
  const AchievementConfig& config() const { return config_; }

  void authenticate(Done done);
  bool signedIn() const { return signedIn_; }
  /// Progress 0 to 100; an achievement never goes back, and is unlocked at 100. Refused while
  /// not signed in.
  void reportProgress(std::string_view achievement, double progress, Done done);
  /// A leaderboard keeps the best score reported. Refused while not signed in.
  void reportScore(std::string_view leaderboard, std::int64_t score, Done done);

  /// As stored; a stored value out of 0 to 100 reads as 0, with one error line per key.
  double progress(std::string_view achievement) const;
  /// The best score of a leaderboard; 0 before any, and for damaged text (one error line).
  std::int64_t bestScore(std::string_view leaderboard) const;

  enum class Screen { None, Achievements, Leaderboard };
  /// Opens one of the service's screens over the game (None closes it).
  void showScreen(Screen screen);
  Screen screen() const { return screen_; }

  static constexpr std::size_t kReportsKept = 200;
  /// The last reports in order, for tests and the inspector: "progress first_route 100" …
  const std::deque<std::string>& reports() const { return reports_; }

  /// Frame step 7: the answers to this frame's requests.
  void lateFrame(World& world) override;

  std::string_view pageTitle() const override { return "Achievements"; }
  void pageRows(std::vector<Row>& rows) const override;

 private:
  struct Answer {
    Done done;
    bool success;
  };
  void answer(Done done, bool success);
  void report(std::string line);
  // A damaged stored value is read on every page and screen drawn: it is said once.
  bool firstComplaint(const std::string& key) const;

  // Builds the open screen in the playing scene, or takes it away.
  void syncScreen(World& world);

  World& world_;
  AchievementConfig config_;
  std::filesystem::path content_;
  Ref<Object> screenView_;
  Screen shownScreen_ = Screen::None;
  bool screenFailed_ = false;
  bool signedIn_ = false;
  Screen screen_ = Screen::None;
  std::vector<Answer> answers_;
  std::vector<Answer> answering_;
  std::deque<std::string> reports_;
  mutable std::vector<std::string> complained_;
};

}  // namespace cb
