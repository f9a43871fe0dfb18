// citybus-bot: plays the game's levels headless through the touch screen and prints a table
// of how each went.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "game/services/services.hpp"
#include "tools/bot/campaign.hpp"

namespace {

const char* const kUsage =
    "usage: citybus-bot [--frame-time S] WHAT...\n"
    "  --levels        the numbered levels 1 to 20, from the mode screen, one after another\n"
    "  --levels A-B    levels A to B\n"
    "  --free          free driving's first play period, from the mode screen\n"
    "  --arcade        the arcade courses, from the arcade's level list, one after another\n"
    "  --all           all three\n"
    "  SCENE           a scene loaded by name and played\n"
    "  --frame-time S  game seconds per frame (default 1/60)\n"
    "The table goes to standard output, the game's log to standard error. Progress is kept\n"
    "in memory: every run starts from a new player's save.\n";

struct Run {
  enum Kind { Levels, Free, Arcade, Scene } kind;
  std::string scene;
  // Both ends are included, and only a Levels run reads them.
  int first = 1, last = 20;
};

// Accepts "A-B" with 1 <= A <= B <= 20. atoi gives 0 where it finds no number, so "3-" fails on 3
// <= 0 and "-5" on its first level.
bool parseRange(const std::string& text, Run& run) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) return false;
  run.first = std::atoi(text.substr(0, dash).c_str());
  run.last = std::atoi(text.substr(dash + 1).c_str());
  return run.first >= 1 && run.last <= 20 && run.first <= run.last;
}

}  // namespace

// Reads the whole command line before playing anything, then plays the runs in the order given.
// Exits with 0 when every level was won, 1 when one was not, and 2 for bad arguments or content
// that cannot be used.
int main(int argc, char** argv) {
  bot::LevelBot::Options options;
  std::vector<Run> runs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--levels") {
      Run run{Run::Levels, {}};
      // Steps past the next argument only once it has parsed as a range; a scene name without a
      // dash stays for the next turn of the loop.
      if (i + 1 < argc && parseRange(argv[i + 1], run)) ++i;
      runs.push_back(run);
    } else if (arg == "--free") {
      runs.push_back({Run::Free, {}});
    } else if (arg == "--arcade") {
      runs.push_back({Run::Arcade, {}});
    } else if (arg == "--all") {
      runs.insert(runs.end(), {{Run::Levels, {}}, {Run::Free, {}}, {Run::Arcade, {}}});
    } else if (arg == "--frame-time" && i + 1 < argc) {
      // Holds for every run, including those named earlier on the line, since none has started
      // yet.
      options.frameTime = std::strtof(argv[++i], nullptr);
      // Written as a negation so that NaN is refused too; text that is not a number reads as 0 and
      // fails the same test.
      if (!(options.frameTime > 0 && options.frameTime <= 0.1f)) {
        std::cerr << "citybus-bot: --frame-time wants seconds above 0 and at most 0.1\n";
        return 2;
      }
    } else if (arg.starts_with("-")) {
      // A --frame-time with no value after it also ends up here.
      std::cerr << kUsage;
      return arg == "--help" ? 0 : 2;
    } else {
      runs.push_back({Run::Scene, arg});
    }
  }
  if (runs.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const std::filesystem::path content = CITYBUS_BOT_CONTENT_DIR;
  std::vector<bot::LevelResult> results;
  for (const Run& run : runs) {
    // Each run in a world of its own, as a fresh start of the game would give it.
    auto world = std::make_unique<cb::World>();
    // Content that cannot be used ends the program before a table is printed.
    if (!cb::useContent(*world, content)) return 2;
    game::startServices(*world, content);
    // The bot keeps a reference to the world, so it is declared after it and destroyed before it.
    bot::LevelBot player(*world, options);
    std::vector<bot::LevelResult> played;
    switch (run.kind) {
      case Run::Levels: played = bot::playNumberedLevels(player, run.first, run.last); break;
      case Run::Free: played = {bot::playFreeDriving(player)}; break;
      case Run::Arcade: played = bot::playArcadeCourses(player); break;
      case Run::Scene: played = {player.play(run.scene)}; break;
    }
    // The results are copied out because the world and its bot end with this turn of the loop.
    results.insert(results.end(), played.begin(), played.end());
  }
  bot::printTable(std::cout, results);
  for (const bot::LevelResult& r : results)
    if (!r.won) return 1;
  return 0;
}
