/*
 * Translates SDL events, one per call of handle, into keys, pointers and two axes on the world's
 * Input. Between events it remembers which finger holds which pointer slot, whether the mouse
 * button is down and which controllers are open. The pixel scale and drawable size have to be
 * current before pointer events arrive, or positions miss the picture. Controllers opened here
 * stay open until they are unplugged or closeControllers runs.
 */
#include "engine/render/gl/sdl_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"

namespace cb {

namespace {

constexpr float kStickDeadZone = 0.15f;

float stick(Sint16 raw) {
  // The lowest raw value, -32768, divides to just under -1, hence the clamp.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // Values past the dead zone are not rescaled, so the output jumps from 0 to about 0.15: raw 4915
  // gives 0, raw 4916 gives 0.15003.
  return std::abs(v) < kStickDeadZone ? 0 : v;
}

}  // namespace

// Works on keycodes, not scancodes, so W, A, S and D follow the letters of the keyboard layout
// rather than key positions. Unmapped keys give nullopt, which handle ignores.
std::optional<Key> SdlInput::keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_n: return Key::N;
    case SDLK_p: return Key::P;
    case SDLK_r: return Key::R;
    case SDLK_h: return Key::H;
    case SDLK_e: return Key::E;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_F1: return Key::F1;
    case SDLK_F12: return Key::F12;
    default: return std::nullopt;
  }
}

std::optional<Key> SdlInput::keyOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Space;  // handbrake
    case SDL_CONTROLLER_BUTTON_X: return Key::N;      // nitro
    case SDL_CONTROLLER_BUTTON_Y: return Key::H;      // horn
    case SDL_CONTROLLER_BUTTON_B: return Key::E;      // enter or leave the bus
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_START: return Key::P;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::R;  // reset
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    default: return std::nullopt;
  }
}

// Finds the slot a finger already holds or, with `make`, claims the first free one; -1 means
// unknown or none left. The search for a held slot comes first so that one finger cannot take two.
// Freed slots keep their old id, so an id counts only while fingerUsed_ is set.
int SdlInput::fingerSlot(SDL_FingerID finger, bool make) {
  // Slot 0 is the mouse.
  for (int i = 1; i < Input::kMaxPointers; ++i)
    if (fingerUsed_[i] && fingers_[i] == finger) return i;
  if (!make) return -1;
  for (int i = 1; i < Input::kMaxPointers; ++i)
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = finger;
      return i;
    }
  return -1;
}

// Reads every open controller afresh instead of using the event's value, so several pads add up
// and an unplugged one drops out. SDL's Y axis is negative upwards: a stick fully up gives +1, a
// full right trigger makes that 2, and the clamp brings it back to 1. Both triggers fully pressed
// cancel out.
void SdlInput::updateAxes(World& world) {
  float horizontal = 0, vertical = 0;
  for (SDL_GameController* c : controllers_) {
    if (!c) continue;
    horizontal += stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
    // Stick up is forward; the triggers are the pedals.
    vertical -= stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    vertical += stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    vertical -= stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  }
  world.input().setDeviceAxis("Horizontal", std::clamp(horizontal, -1.0f, 1.0f));
  world.input().setDeviceAxis("Vertical", std::clamp(vertical, -1.0f, 1.0f));
}

void SdlInput::handle(const SDL_Event& e, World& world) {
  Input& in = world.input();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key reports a single press, not the system's auto-repeat.
      if (e.key.repeat) break;
      if (const auto key = keyOf(e.key.keysym.sym)) in.setKey(*key, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also sends touches as mouse events; without this test a finger would act as pointer 0
      // as well as its own slot.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      in.pointer(
          0, mouseDown_ ? PointerPhase::Down : PointerPhase::Up,
          {static_cast<float>(e.button.x) * scaleX_, static_cast<float>(e.button.y) * scaleY_});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      in.pointer(
          0, PointerPhase::Move,
          {static_cast<float>(e.motion.x) * scaleX_, static_cast<float>(e.motion.y) * scaleY_});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a touch going down may claim a slot. Motion or release of a finger without one, such
      // as one held through a focus loss, is dropped.
      const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      const Vec2 at{e.tfinger.x * static_cast<float>(width_),
                    e.tfinger.y * static_cast<float>(height_)};
      const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
      in.pointer(slot, phase, at);
      // Freed only after the Up is delivered, since the next finger may get the same index.
      if (phase == PointerPhase::Up) fingerUsed_[static_cast<std::size_t>(slot)] = false;
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) break;
      in.loseFocus();
      // Releases may not arrive once focus is gone, so the mouse and all fingers are forgotten
      // here; a finger still held counts again only after a new touch.
      mouseDown_ = false;
      fingerUsed_.fill(false);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      for (SDL_GameController*& c : controllers_)
        if (!c) {
          // `which` is a device index here but an instance id in the removal event. A failed open
          // leaves the entry null and free, and a controller beyond the fourth is not opened.
          c = SDL_GameControllerOpen(e.cdevice.which);
          break;
        }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (SDL_GameController*& c : controllers_)
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which) {
          SDL_GameControllerClose(c);
          c = nullptr;
        }
      // A stick held while unplugged would otherwise leave its last value on the axes.
      updateAxes(world);
      break;
    case SDL_CONTROLLERAXISMOTION: updateAxes(world); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto key = keyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        in.setKey(*key, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default: break;
  }
}

void SdlInput::closeControllers() {
  for (SDL_GameController*& c : controllers_) {
    if (c) SDL_GameControllerClose(c);
    c = nullptr;
  }
}

}  // namespace cb
