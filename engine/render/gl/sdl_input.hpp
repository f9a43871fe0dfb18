#pragma once

#include <SDL.h>

#include <array>
#include <optional>

#include "engine/core/input.hpp"

namespace cb {

class World;

/// Turns SDL events into the world's input: the mouse is finger 0, touches are fingers 1..9,
/// keys map to cb::Key (arrows and WASD, Space, N, P, R, H, E, Enter, Escape and the phone's
/// back key, F1, F12), and game controllers drive the "Horizontal" and "Vertical" axes and
/// press keys with their buttons.
class SdlInput {
 public:
  /// Drawable pixels per window point, so positions land in the picture's pixels.
  void setPixelScale(float x, float y) { scaleX_ = x, scaleY_ = y; }
  /// The picture's size in pixels, for touches (SDL gives them as 0..1).
  void setDrawableSize(int width, int height) { width_ = width, height_ = height; }

  void handle(const SDL_Event& event, World& world);
  /// Closes the controllers it opened.
  void closeControllers();

  static std::optional<Key> keyOf(SDL_Keycode code);
  static std::optional<Key> keyOf(SDL_GameControllerButton button);

 private:
  int fingerSlot(SDL_FingerID finger, bool make);
  void updateAxes(World& world);

  float scaleX_ = 1, scaleY_ = 1;
  int width_ = 1280, height_ = 720;
  bool mouseDown_ = false;
  std::array<SDL_FingerID, Input::kMaxPointers> fingers_{};
  std::array<bool, Input::kMaxPointers> fingerUsed_{};
  std::array<SDL_GameController*, 4> controllers_{};
};

}  // namespace cb
