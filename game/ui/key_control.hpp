#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/input.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace game {

/// Keys (and the controller buttons the window maps to them) that work a widget as a finger
/// on its centre would: the key going down presses it, coming up lets go and clicks. A key
/// works the widget only where a finger could reach it, so a dialog over the driving screen
/// takes the keys and what it covers keeps still; and a widget shown during this frame waits
/// for the next one, so the key that opens a dialog does not press a button on it too.
class KeyControl : public cb::Behaviour {
 public:
  /// Key names as play scripts write them: "P", "Enter", "Space", "Left" …
  std::vector<std::string> keys;
  /// The widget worked; this object when empty.
  cb::Ref<cb::Object> target;

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  cb::Object& widget();
  bool reachable();
  cb::PointerData finger();
  void letGo(bool click);

  std::vector<cb::Key> bound_;
  cb::Key held_ = cb::Key::Count;
  long shownOnFrame_ = -1;
};

}  // namespace game
