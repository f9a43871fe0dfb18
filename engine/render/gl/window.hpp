#pragma once

#include <functional>
#include <string>

namespace cb {

class World;

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  /// Seconds each frame plays; 0: the real time since the last frame. A recorded run plays
  /// fixed frames, so that its replay matches.
  float frameTime = 0;
  /// Called once the window and its context are open, before the world is first touched:
  /// the caller may ready the world on another thread meanwhile and wait for it here. The
  /// window closes at once when it returns false.
  std::function<bool()> ready;
};

/// runWindow's result when there is no display to open a window on.
inline constexpr int kNoDisplay = 3;

/// Plays the world in a resizable, high-DPI aware window until the game asks to quit or the
/// window is closed: polls events into the world's input, runs world.frame with the real
/// frame time, draws and swaps. F1 toggles the inspector, F12 saves a screenshot in the
/// working folder. Saves the store on the way out (world.quit()). Returns 0; kNoDisplay when
/// no display can be opened (nothing is logged: the caller says so in its own words), before
/// `ready` is called; 1 when the window opened but OpenGL 3.3 drawing cannot work, with an
/// error line; 2 when `ready` returned false.
int runWindow(World& world, const WindowOptions& options = {});

}  // namespace cb
