/*
 * Turns a key press into the pointer events a finger would send to a widget. update waits for a
 * bound key to go down, asks reachable whether the widget's centre is uncovered, sends pointerDown
 * and keeps the key in held_; once it is up, letGo sends pointerUp and then click. One key is held
 * at a time, and the others are ignored until it is let go. Disabling lets go too, but without a
 * click.
 */
#include "game/ui/key_control.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_words.hpp"
#include "engine/ui/ui_system.hpp"

namespace game {

namespace {

// Fingers are counted from 0; the keys press as one more.
constexpr int kKeyFinger = cb::Input::kMaxPointers;
// Count is no real key, so it can mean that nothing is held.
constexpr cb::Key kNone = cb::Key::Count;

// Gives a complaint if a name is unknown, or null when all are known; start dereferences the same
// lookup and relies on that.
const char* unknownKey(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (!cb::keyByName(name)) return "not a key name (Left, Enter, Space, P, Escape, ...)";
  return nullptr;
}

template <class F>
void eachHandler(cb::Object& o, F&& f) {
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled())
      if (auto* handler = dynamic_cast<cb::PointerHandler*>(c.get())) f(*handler);
}

}  // namespace

void KeyControl::start() {
  bound_.clear();
  for (const std::string& name : keys) bound_.push_back(*cb::keyByName(name));
}

void KeyControl::onEnable() { shownOnFrame_ = world().time().frameCount(); }

void KeyControl::onDisable() { letGo(false); }

cb::Object& KeyControl::widget() {
  cb::Object* o = target.get();
  return o ? *o : object();
}

void KeyControl::update() {
  const cb::Input& in = world().input();
  if (held_ != kNone) {
    // Reach is tested only on the press, so the release and click are sent even if something has
    // covered the widget since.
    if (!in.key(held_)) letGo(true);
    return;
  }
  if (world().time().frameCount() == shownOnFrame_) return;
  const auto down = std::ranges::find_if(bound_, [&](cb::Key k) { return in.keyDown(k); });
  if (down == bound_.end() || !reachable()) return;
  held_ = *down;
  const cb::PointerData e = finger();
  eachHandler(widget(), [&](cb::PointerHandler& h) { h.pointerDown(e); });
}

bool KeyControl::reachable() {
  cb::Object& o = widget();
  if (!o.activeInHierarchy()) return false;
  auto& ui = world().service<cb::UiSystem>();
  const auto centre = ui.centerOf(o);
  return centre && ui.receiverUnder(*centre) == &o;
}

cb::PointerData KeyControl::finger() {
  const cb::Vec2 at = world().service<cb::UiSystem>().centerOf(widget()).value_or(cb::Vec2{});
  return {kKeyFinger, at, {}, at};
}

void KeyControl::letGo(bool click) {
  if (held_ == kNone) return;
  // Cleared before the handlers run: if one of them disables this object, onDisable finds nothing
  // held and sends no second pointerUp.
  held_ = kNone;
  cb::Object& o = widget();
  const cb::PointerData e = finger();
  eachHandler(o, [&](cb::PointerHandler& h) { h.pointerUp(e); });
  if (click) eachHandler(o, [&](cb::PointerHandler& h) { h.click(e); });
}

CB_REGISTER(KeyControl) {
  CB_FIELD(c, keys, unknownKey);
  CB_FIELD(c, target);
}

}  // namespace game
