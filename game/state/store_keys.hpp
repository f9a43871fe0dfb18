#pragma once

// Every key the game keeps in the progress store, with its type. Reads and writes go through
// `read` and `write`, so a key cannot be used with the wrong type.

#include <limits>
#include <string>
#include <string_view>

#include "engine/core/progress_store.hpp"

namespace game {

template <class T>
struct StoreKey {
  std::string_view name;
};

namespace keys {
inline constexpr StoreKey<int> UserCash{"UserCash"};
inline constexpr StoreKey<int> CurrentLevel{"CurrentLevel"};
inline constexpr StoreKey<int> totalLevels{"totalLevels"};
inline constexpr StoreKey<int> SelectedBus{"SelectedBus"};
inline constexpr StoreKey<int> SelectedMode{"SelectedMode"};
inline constexpr StoreKey<int> level_number{"level_number"};
inline constexpr StoreKey<int> level_plus{"level_plus"};
inline constexpr StoreKey<int> Controls{"Controls"};
inline constexpr StoreKey<float> BusSpeed{"BusSpeed"};
inline constexpr StoreKey<float> JoyStickValX{"JoyStickValX"};
inline constexpr StoreKey<float> JoyStickValY{"JoyStickValY"};
inline constexpr StoreKey<int> PrivacyAccepted{"PrivacyAccepted"};
inline constexpr StoreKey<int> ShowRateDialog{"ShowRateDialog"};
inline constexpr StoreKey<int> AlreadyRated{"AlreadyRated"};
inline constexpr StoreKey<int> rateus{"rateus"};
inline constexpr StoreKey<std::string> GameId{"GameId"};
inline constexpr StoreKey<int> Coins{"Coins"};
}  // namespace keys

/// "Bus" + n + "Status": 1 once bus n is owned.
std::string busStatusKey(int busNumber);

/// The values of "SelectedMode".
enum class Mode { None = 0, FreeDriving = 1, Levels = 2 };

/// "SelectedMode"; None for any value but 1 and 2, so that every reader takes neither branch.
inline Mode readMode(const cb::ProgressStore& s) {
  const int mode = s.getInt(keys::SelectedMode.name, 0);
  return mode == int(Mode::FreeDriving) || mode == int(Mode::Levels) ? Mode(mode) : Mode::None;
}

inline int read(const cb::ProgressStore& s, StoreKey<int> k, int fallback = 0) {
  return s.getInt(k.name, fallback);
}
inline float read(const cb::ProgressStore& s, StoreKey<float> k, float fallback = 0.0f) {
  return s.getFloat(k.name, fallback);
}
inline std::string read(const cb::ProgressStore& s, StoreKey<std::string> k,
                        std::string_view fallback = {}) {
  return s.getString(k.name, fallback);
}
inline void write(cb::ProgressStore& s, StoreKey<int> k, int v) { s.setInt(k.name, v); }

/// The level or course after a stored one. A save edited to an int's limit stays there, which
/// is past every level and course, instead of overflowing.
inline int following(int number) {
  return number < std::numeric_limits<int>::max() ? number + 1 : number;
}
inline void write(cb::ProgressStore& s, StoreKey<float> k, float v) { s.setFloat(k.name, v); }
inline void write(cb::ProgressStore& s, StoreKey<std::string> k, std::string_view v) {
  s.setString(k.name, v);
}

}  // namespace game
