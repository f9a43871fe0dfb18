#pragma once

// The scenes the game loads by name. Build numbers come from content/build.json; the callers
// that load by number rely on 0 being the boot scene, 1 the splash and 5 the arcade car
// selection.

#include <string>
#include <string_view>

namespace game::scenes {

inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view ModeSelection = "ModeSelection";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view BusSelection = "BusSelection";
inline constexpr std::string_view EnvironmentSelection = "Environment Selection";
inline constexpr std::string_view CityStuntMode = "CityStuntMode";
inline constexpr std::string_view Test = "Test";
inline constexpr std::string_view ArcadeMainMenu = "main  menu";
inline constexpr std::string_view CarSelection = "car selection";
inline constexpr std::string_view ArcadeLevelSelection = "level selection";
inline constexpr std::string_view GamePlay = "game play";

inline constexpr int kBootBuildNumber = 0;
inline constexpr int kSplashBuildNumber = 1;
inline constexpr int kCarSelectionBuildNumber = 5;
inline constexpr int kLevelCount = 20;

/// "Level" followed by the number: Level1 … Level20.
inline std::string level(int number) { return "Level" + std::to_string(number); }

}  // namespace game::scenes
