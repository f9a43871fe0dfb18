/*
 * Collects device events into key, pointer and axis state for the frame's readers. Each device
 * call tells the listener first and then changes the state; setVirtualAxis tells no one. endFrame
 * must follow the frame's readers, or keyDown keeps holding for a held key and pointer events pile
 * up.
 */
#include "engine/core/input.hpp"

#include <algorithm>
#include <utility>

namespace cb {

void Input::endFrame() {
  previous_ = keys_;
  events_.clear();
  focusLost_ = false;
}

void Input::loseFocus() {
  if (listener_) listener_(FocusLost{});
  // The fingers it lifts come of the lost focus: a replay loses the focus again instead.
  auto listener = std::exchange(listener_, nullptr);
  for (const Pointer& p : pointers_)
    if (p.down) pointer(p.id, PointerPhase::Up, p.position);
  keys_.fill(false);
  // Only device axes drop to 0; virtual axes keep their value until written again.
  for (NamedAxis& a : deviceAxes_) a.value = 0;
  focusLost_ = true;
  listener_ = std::move(listener);
}

void Input::setKey(Key key, bool down) {
  if (listener_) listener_(KeyEvent{key, down});
  keys_[index(key)] = down;
}

void Input::pointer(int id, PointerPhase phase, Vec2 position) {
  if (listener_) listener_(PointerEvent{id, phase, position});
  events_.push_back({id, phase, position});
  Pointer* slotFor = nullptr;
  for (Pointer& p : pointers_)
    if (p.id == id) slotFor = &p;
  // Only a Down claims a free slot. A Move or Up of an unknown id, or a Down when all ten slots
  // are taken, stays in events_ but changes no pointer.
  if (!slotFor && phase == PointerPhase::Down)
    for (Pointer& p : pointers_)
      if (p.id < 0) {
        slotFor = &p;
        break;
      }
  if (!slotFor) return;
  // An id of -1 frees the slot, so findPointer misses a lifted finger while its Up is still among
  // the events.
  slotFor->id = phase == PointerPhase::Up ? -1 : id;
  slotFor->position = position;
  slotFor->down = phase != PointerPhase::Up;
}

const Pointer* Input::findPointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

float& Input::slot(std::vector<NamedAxis>& axes, std::string_view name) {
  for (NamedAxis& a : axes)
    if (a.name == name) return a.value;
  axes.push_back({std::string(name), 0});
  return axes.back().value;
}

float Input::valueOf(const std::vector<NamedAxis>& axes, std::string_view name) {
  for (const NamedAxis& a : axes)
    if (a.name == name) return a.value;
  return 0;
}

void Input::setDeviceAxis(std::string_view axis, float value) {
  if (listener_) listener_(AxisEvent{axis, value});
  slot(deviceAxes_, axis) = value;
}
void Input::setVirtualAxis(std::string_view name, float value) { slot(virtualAxes_, name) = value; }

float Input::axis(std::string_view name) const {
  float keyboard = 0;
  if (name == "Horizontal")
    keyboard = float(key(Key::D) || key(Key::Right)) - float(key(Key::A) || key(Key::Left));
  else if (name == "Vertical")
    keyboard = float(key(Key::W) || key(Key::Up)) - float(key(Key::S) || key(Key::Down));
  else if (name == "Jump")
    keyboard = float(key(Key::Space));
  // Sources add up before the clamp: D held with a stick at 0.5 gives 1.5, cut to 1, and with the
  // stick at -0.25 gives 0.75.
  const float sum = keyboard + valueOf(deviceAxes_, name) + valueOf(virtualAxes_, name);
  return std::clamp(sum, -1.0f, 1.0f);
}

}  // namespace cb
