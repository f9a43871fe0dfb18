/*
 * Keeps achievements and leaderboards on the device: a JSON file gives the lists, the progress
 * store holds the results and prefab screens show them. configure has to come before authenticate
 * for the offline flag to count, and reports are refused until a sign-in succeeds. Each of these
 * requests writes a line to a short log and queues its answer. lateFrame delivers the queued
 * answers, then brings the visible screen in line with the one asked for.
 */
#include "platform/achievements/achievement_service.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/json_file.hpp"
#include "engine/io/scene_file.hpp"
#include "platform/achievements/achievement_views.hpp"

namespace cb {

namespace {

using nlohmann::json;

// A missing or non-string value comes back empty, since get would throw on another type; the
// loader then drops an entry whose id is empty.
std::string textOf(const json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string keyOf(std::string_view prefix, std::string_view id) {
  std::string key(prefix);
  key += id;
  return key;
}

}  // namespace

AchievementConfig loadAchievementConfig(const std::filesystem::path& file) {
  AchievementConfig config;
  const JsonFile read = readJsonFile(file);
  const json root = read.doc ? read.doc->root().toJson() : json();
  // A file that could not be read gives a null value here, so it leaves the same way as a root
  // that is a list or a number.
  if (!root.is_object()) {
    logError(read.doc ? file.generic_string() + ": not an object" : read.error,
             "; achievements run without any");
    return config;
  }
  if (const auto offline = root.find("offline"); offline != root.end() && offline->is_boolean())
    config.offline = offline->get<bool>();
  for (const char* list : {"achievements", "leaderboards"}) {
    const auto entries = root.find(list);
    if (entries == root.end()) continue;
    if (!entries->is_array()) {
      logError(file.generic_string(), ": '", list, "' is not a list; it is left out");
      continue;
    }
    for (const json& e : *entries) {
      const std::string id = textOf(e, "id");
      if (id.empty()) {
        logError(file.generic_string(), ": an entry of '", list, "' has no id; it is left out");
        continue;
      }
      // Only the two names in the loop above get here, so the first letter is enough to tell them
      // apart.
      if (list[0] == 'a')
        config.achievements.push_back({id, textOf(e, "title"), textOf(e, "description")});
      else
        config.leaderboards.push_back({id, textOf(e, "title")});
    }
  }
  return config;
}

AchievementService::AchievementService(World& world) : world_(world) {}
AchievementService::~AchievementService() = default;

void AchievementService::configure(AchievementConfig config, std::filesystem::path contentDir) {
  config_ = std::move(config);
  content_ = std::move(contentDir);
}

// Queues the callback instead of calling it, so it runs from lateFrame and not inside the request
// that passed it. An empty callback is dropped.
void AchievementService::answer(Done done, bool success) {
  if (done) answers_.push_back({std::move(done), success});
}

// True the first time a key is asked about and false from then on, which holds a bad stored value
// to one log line however often it is read.
bool AchievementService::firstComplaint(const std::string& key) const {
  if (std::find(complained_.begin(), complained_.end(), key) != complained_.end()) return false;
  complained_.push_back(key);
  return true;
}

void AchievementService::report(std::string line) {
  reports_.push_back(std::move(line));
  // Lines are added one at a time, so dropping one from the front is enough to keep the limit.
  if (reports_.size() > kReportsKept) reports_.pop_front();
}

void AchievementService::authenticate(Done done) {
  signedIn_ = !config_.offline;
  report(signedIn_ ? "sign-in" : "sign-in failed: offline");
  answer(std::move(done), signedIn_);
}

void AchievementService::reportProgress(std::string_view achievement, double progress, Done done) {
  std::string line = "progress " + std::string(achievement) + " " + std::to_string(progress);
  // Infinity has to be stopped here, or the clamp below would turn it into 100 and complete the
  // achievement.
  if (!signedIn_ || !std::isfinite(progress)) {
    report(line + (signedIn_ ? ": refused, not a number" : ": refused, signed out"));
    answer(std::move(done), false);
    return;
  }
  // Progress does not go down: with 40 stored, a report of 25 keeps 40, 60 gives 60 and 250 is cut
  // to 100. The this-> is needed because the parameter hides the method.
  const double kept = std::max(this->progress(achievement), std::clamp(progress, 0.0, 100.0));
  world_.store().setFloat(keyOf(kProgressPrefix, achievement), static_cast<float>(kept));
  report(std::move(line));
  answer(std::move(done), true);
}

void AchievementService::reportScore(std::string_view leaderboard, std::int64_t score, Done done) {
  std::string line = "score " + std::string(leaderboard) + " " + std::to_string(score);
  if (!signedIn_) {
    report(line + ": refused, signed out");
    answer(std::move(done), false);
    return;
  }
  // With nothing stored the best reads as 0, so a score of 0 or less is logged and answered but
  // not written. Scores are kept as text because a float would round large 64-bit values.
  if (score > bestScore(leaderboard))
    world_.store().setString(keyOf(kBestPrefix, leaderboard), std::to_string(score));
  report(std::move(line));
  answer(std::move(done), true);
}

double AchievementService::progress(std::string_view achievement) const {
  const std::string key = keyOf(kProgressPrefix, achievement);
  const float stored = world_.store().getFloat(key);
  if (std::isfinite(stored) && stored >= 0 && stored <= 100) return stored;
  if (firstComplaint(key))
    logError("achievements: the store holds ", stored, " under '", key,
             "', which is no progress; it reads as 0");
  return 0;
}

std::int64_t AchievementService::bestScore(std::string_view leaderboard) const {
  const std::string key = keyOf(kBestPrefix, leaderboard);
  const std::string text = world_.store().getString(key, "0");
  std::int64_t best = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), best);
  // Both tests are needed: from_chars stops at the first character it cannot use, so "12x" gives
  // 12 without an error and only the end pointer shows the rest.
  if (error == std::errc() && end == text.data() + text.size()) return best;
  if (firstComplaint(key))
    logError("achievements: the store holds '", text, "' under '", key,
             "', which is no score; it reads as 0");
  return 0;
}

// Only records what is wanted; syncScreen makes or destroys the view at the next lateFrame.
// Clearing screenFailed_ gives a prefab that failed before another try.
void AchievementService::showScreen(Screen screen) {
  screen_ = screen;
  screenFailed_ = false;
  report(screen == Screen::Achievements  ? "achievements screen"
         : screen == Screen::Leaderboard ? "leaderboard screen"
                                         : "screen closed");
}

void AchievementService::lateFrame(World& world) {
  // Answers may ask for more; those are answered on the next frame.
  answering_.swap(answers_);
  for (Answer& a : answering_) a.done(a.success);
  // Emptied here so that the next swap hands answers_ an empty list and no callback runs twice.
  answering_.clear();
  syncScreen(world);
}

void AchievementService::syncScreen(World& world) {
  // An empty content directory leaves the screens off. Otherwise the work below is skipped only
  // while a view is up and is the one asked for.
  if (content_.empty() || (screenView_ && shownScreen_ == screen_)) return;
  if (Object* shown = screenView_.get()) world.destroy(*shown);
  screenView_ = nullptr;
  if (screen_ == Screen::None || screenFailed_) return;
  Object* made = instantiatePrefab(world.scene(),
                                   screen_ == Screen::Achievements ? "services/achievements_screen"
                                                                   : "services/leaderboard_screen",
                                   nullptr, content_);
  screenFailed_ = made == nullptr;  // logged once, not every frame
  if (!made) return;
  if (AchievementScreenView* view = made->getComponent<AchievementScreenView>())
    view->present(*this);
  screenView_ = made;
  // Written only when a view exists, so it is compared above only together with screenView_.
  shownScreen_ = screen_;
}

void AchievementService::pageRows(std::vector<Row>& rows) const {
  rows.push_back({"player", signedIn_ ? "signed in" : "signed out"});
  // Progress is rounded down, so 99.9 shows as 99 % and 100 % appears only when it is complete.
  for (const AchievementInfo& a : config_.achievements)
    rows.push_back({a.title, std::to_string(int(std::floor(progress(a.id)))) + " %"});
  for (const LeaderboardInfo& l : config_.leaderboards)
    rows.push_back({l.title, "best " + std::to_string(bestScore(l.id))});
  // Walked backwards to put the newest report first.
  for (auto it = reports_.rbegin(); it != reports_.rend(); ++it) rows.push_back({"", *it});
}

}  // namespace cb
