/*
 * Plays runs of levels through the menus and gathers a LevelResult for each. Every run loads a
 * menu scene and has the bot press its way to the first level. The numbered and arcade runs then
 * alternate playTries with nextLevel, which needs the dialog that the finished level leaves on
 * show.
 */
#include "tools/bot/campaign.hpp"

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "game/arcade/game_manager.hpp"

namespace bot {
namespace {

constexpr int kTries = 2;  // a level lost is played once more from its failure dialog

std::string levelName(int n) { return "Level" + std::to_string(n); }

}  // namespace

LevelResult playTries(LevelBot& bot, const std::string& name, LevelBot::Tap restart) {
  LevelResult result = bot.playHere(name);
  // If the restart cannot be reached, the loop ends and the first try's result stands.
  for (int t = 2; t <= kTries && !result.won && bot.nextLevel(restart); ++t) {
    LevelResult again = bot.playHere(name);
    again.gameSeconds += result.gameSeconds;
    again.frames += result.frames;
    // The note is built before `result` is overwritten, giving for example "try 2 after: A; then:
    // B".
    again.note = "try " + std::to_string(t) + " after: " + result.note +
                 (again.note.empty() ? "" : "; then: " + again.note);
    result = again;
  }
  return result;
}

std::vector<LevelResult> playNumberedLevels(LevelBot& bot, int first, int last) {
  std::vector<LevelResult> results;
  cb::World& world = bot.world();
  world.scenes().loadScene("ModeSelection");
  // The level button's argument counts from zero: starting at Level3 sends 2.
  const bool reached = bot.reach(levelName(first), {{"StuntMode", {}},
                                                    {"LevelButtonClicked", first - 1},
                                                    {"EnvironmentButtonClicked", {}},
                                                    {"SelectButtonClicked", {}}});
  for (int n = first; n <= last; ++n) {
    // Covers a failed menu walk, a loss and a "next" press that led elsewhere: after losing Level4
    // the scene is not Level5, so Level5 is loaded by name.
    if (!(n == first && reached) && world.scenes().activeSceneName() != levelName(n)) {
      world.scenes().loadScene(levelName(n));
      world.frame(bot.options().frameTime);
    }
    results.push_back(playTries(bot, levelName(n), {"RestartButtonClicked", {}}));
    if (results.back().won && n < last) bot.nextLevel({"NextButtonClicked", {}});
  }
  return results;
}

LevelResult playFreeDriving(LevelBot& bot) {
  bot.world().scenes().loadScene("ModeSelection");
  if (!bot.reach("CityStuntMode", {{"cityStuntMode", {}}})) {
    LevelResult result;
    result.scene = "CityStuntMode";
    result.note = "the mode screen did not lead there";
    return result;
  }
  return bot.playHere("CityStuntMode");
}

std::vector<LevelResult> playArcadeCourses(LevelBot& bot) {
  std::vector<LevelResult> results;
  cb::World& world = bot.world();
  world.scenes().loadScene("level selection");
  if (!bot.reach("game play", {{"levelselection", 0}})) return results;
  for (int course = 1;; ++course) {
    // Looked up anew for each course. Without a manager the count is 0, so one course is played
    // and the run stops.
    const auto* manager = world.scene().findObjectOfType<game::game_manager>();
    const int courses = manager && manager->imposible_levels
                            ? static_cast<int>(manager->imposible_levels->childCount())
                            : 0;
    results.push_back(playTries(bot, "Course " + std::to_string(course), {"restart_btn", {}}));
    if (!results.back().won || course >= courses) break;
    if (!bot.nextLevel({"next_after_complete", {}})) break;
  }
  return results;
}

}  // namespace bot
