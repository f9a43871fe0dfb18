#pragma once

namespace game {

struct GameConstants {
  /// The environment chosen on the environment screen.
  static inline int enviormentNo = 1;
};

}  // namespace game
