#pragma once

// The scene objects the game finds by name, and the small steps it takes on objects that a
// scene may leave unset.

#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

namespace cb {
class World;
}

namespace game {

namespace objects {
/// Its audio source is the button click.
inline constexpr std::string_view buttonclick = "buttonclick";
/// Its audio source is the gameplay music.
inline constexpr std::string_view GPSound = "GPSound";
inline constexpr std::string_view LevelCompleteSound = "LevelCompleteSound";
inline constexpr std::string_view LevelFailsound = "LevelFailsound";
inline constexpr std::string_view nitrobar = "nitrobar";
inline constexpr std::string_view timebar = "timebar";
inline constexpr std::string_view Meter = "Meter";
}  // namespace objects

/// Shows or hides an object; nothing when it is not set.
void setShown(const cb::Ref<cb::Object>& object, bool shown);
/// Whether an object is set and itself active.
bool shownSelf(const cb::Ref<cb::Object>& object);
void setText(const cb::Ref<cb::Text>& text, std::string_view value);

/// Plays or stops the audio source of the active scene object of that name, if there is one.
void playSoundOf(cb::World& world, std::string_view objectName);
void stopSoundOf(cb::World& world, std::string_view objectName);
/// The button click: the audio source of "buttonclick".
inline void playClick(cb::World& world) { playSoundOf(world, objects::buttonclick); }

}  // namespace game
