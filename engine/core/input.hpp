#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace cb {

// clang-format off
enum class Key {
  Left, Right, Up, Down, W, A, S, D, Space, N, P, R, H, E, Enter, Escape, F1, F12, Control, Count
};
// clang-format on

enum class PointerPhase { Down, Move, Up };

/// A pointer event in screen pixels, origin at the top left.
struct PointerEvent {
  int id;
  PointerPhase phase;
  Vec2 position;
};

struct KeyEvent {
  Key key;
  bool down;
};

/// A controller's axis; the name lives as long as the call it is given to.
struct AxisEvent {
  std::string_view axis;
  float value;
};

struct FocusLost {};

/// What a device writes into the input between frames.
using DeviceEvent = std::variant<KeyEvent, PointerEvent, AxisEvent, FocusLost>;

struct Pointer {
  int id = -1;
  Vec2 position;
  bool down = false;
};

/// Keys, pointers (mouse and fingers) and named axes for the current frame. Devices and play
/// scripts write it at frame step 2; behaviours read it.
class Input {
 public:
  static constexpr int kMaxPointers = 10;

  // Device side. Devices write between frames; the frame loop ends each frame with endFrame,
  // which turns this frame's keys into the previous ones and clears the pointer events.
  void endFrame();
  void setKey(Key key, bool down);
  void pointer(int id, PointerPhase phase, Vec2 position);
  /// Axes fed by game controllers; summed with the keyboard and on-screen sticks.
  void setDeviceAxis(std::string_view axis, float value);
  /// Told each device event as it is written, for a recording of the run (null: none).
  void setListener(std::function<void(const DeviceEvent&)> listener) {
    listener_ = std::move(listener);
  }
  /// The window lost the focus (a call, another app): every pointer that is down comes up
  /// where it is, every key is let go, and focusLost() holds for the next frame.
  void loseFocus();

  bool key(Key k) const { return keys_[index(k)]; }
  bool keyDown(Key k) const { return keys_[index(k)] && !previous_[index(k)]; }
  /// The phone's back key; Escape on a desktop.
  bool backPressed() const { return keyDown(Key::Escape); }
  bool focusLost() const { return focusLost_; }

  /// "Horizontal" (A/D, arrows), "Vertical" (W/S, arrows) or "Jump" (Space), clamped to -1..1,
  /// plus whatever controllers and on-screen sticks report under the same name.
  float axis(std::string_view name) const;
  /// An on-screen stick reports an axis under a name; it holds until written again.
  void setVirtualAxis(std::string_view name, float value);

  /// Pointer events of this frame, in order.
  const std::vector<PointerEvent>& events() const { return events_; }
  const Pointer* findPointer(int id) const;

 private:
  static constexpr std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  struct NamedAxis {
    std::string name;
    float value = 0;
  };
  static float& slot(std::vector<NamedAxis>& axes, std::string_view name);
  static float valueOf(const std::vector<NamedAxis>& axes, std::string_view name);

  std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> previous_{};
  std::array<Pointer, kMaxPointers> pointers_{};
  std::vector<PointerEvent> events_;
  std::vector<NamedAxis> virtualAxes_;
  std::vector<NamedAxis> deviceAxes_;
  std::function<void(const DeviceEvent&)> listener_;
  bool focusLost_ = false;
};

}  // namespace cb
