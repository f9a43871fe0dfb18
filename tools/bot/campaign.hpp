#pragma once

#include <vector>

#include "tools/bot/level_bot.hpp"

namespace bot {

/// Plays the level on show, and once more from its failure dialog's `restart` when it is
/// lost; the seconds and frames are those of both tries.
LevelResult playTries(LevelBot& bot, const std::string& name, LevelBot::Tap restart);
/// The numbered levels, from the mode screen through the level list, the environment and
/// the garage to Level1, then each from the last one's completion dialog. A level that is
/// lost is loaded by name, as the command line would, so that one does not end the run.
std::vector<LevelResult> playNumberedLevels(LevelBot& bot, int first, int last);
/// Free driving from the mode screen, to the end of its first play period.
LevelResult playFreeDriving(LevelBot& bot);
/// The arcade courses from the arcade's level list, each from the last one's completion
/// dialog, until one is lost (after its second try) or the courses run out.
std::vector<LevelResult> playArcadeCourses(LevelBot& bot);

}  // namespace bot
