/*
 * Checks how SDL events turn into the engine's keys and pointer events. The fixture builds bare
 * SDL_Event values, hands them one by one to a single SdlInput together with a World, and the
 * tests read the outcome back from world.input(). No window or event queue takes part, so a test
 * decides the exact order of events. That order matters, because the input object carries state
 * from one event to the next: the pixel scale, the drawable size and the fingers that are down.
 */
#include "engine/render/gl/sdl_input.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

using cb::Key;
using cb::PointerPhase;
using cb::SdlInput;

TEST(SdlKeys, MapToTheGamesKeys) {
  struct Case {
    SDL_Keycode code;
    Key key;
  };
  const Case cases[] = {
      {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
      {SDLK_w, Key::W},           {SDLK_a, Key::A},
      {SDLK_s, Key::S},           {SDLK_d, Key::D},
      {SDLK_SPACE, Key::Space},   {SDLK_n, Key::N},
      {SDLK_p, Key::P},           {SDLK_RETURN, Key::Enter},
      {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
      {SDLK_F1, Key::F1},         {SDLK_F12, Key::F12},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlInput::keyOf(c.code), c.key) << SDL_GetKeyName(c.code);
  // A key without a mapping gives an empty optional rather than some default key.
  EXPECT_FALSE(SdlInput::keyOf(SDLK_q).has_value());
}

class SdlEvents : public ::testing::Test {
 protected:
  void send(const SDL_Event& e) { input.handle(e, world); }
  SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events keep their coordinates in different members of the SDL_Event union,
    // so the type decides which member is filled in.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x, e.button.y = y;
    }
    return e;
  }
  // SDL gives touch positions as fractions of the window from 0 to 1, so x and y are floats here
  // and not pixels as in mouse().
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  cb::World world;
  SdlInput input;
};

TEST_F(SdlEvents, KeysPressAndReleaseAndRepeatsAreIgnored) {
  send(key(SDL_KEYDOWN, SDLK_a));
  EXPECT_TRUE(world.input().key(Key::A));
  EXPECT_LT(world.input().axis("Horizontal"), 0);
  send(key(SDL_KEYUP, SDLK_a));
  // The key is already up when this repeat arrives, so treating it as a press would set the key
  // again and fail the check below.
  send(key(SDL_KEYDOWN, SDLK_a, true));
  EXPECT_FALSE(world.input().key(Key::A));
}

TEST_F(SdlEvents, TheMouseIsFingerZeroInDrawablePixels) {
  input.setPixelScale(2, 2);           // a high-DPI window
  send(mouse(SDL_MOUSEMOTION, 5, 5));  // hovering is not a finger
  send(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  send(mouse(SDL_MOUSEMOTION, 15, 25));
  send(mouse(SDL_MOUSEBUTTONUP, 15, 25));
  const auto& events = world.input().events();
  // Three events and not four, since the hover before the press is dropped. With a scale of 2 the
  // press at (10, 20) lands at (20, 40) and the release at (15, 25) at (30, 50).
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].id, 0);
  EXPECT_EQ(events[0].phase, PointerPhase::Down);
  EXPECT_EQ(events[0].position, (cb::Vec2{20, 40}));
  EXPECT_EQ(events[1].phase, PointerPhase::Move);
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
  EXPECT_EQ(events[2].position, (cb::Vec2{30, 50}));
}

TEST_F(SdlEvents, TouchesAreFingersOfTheirOwnAndSlotsAreReused) {
  input.setDrawableSize(1000, 500);
  send(finger(SDL_FINGERDOWN, 7001, 0.1f, 0.8f));  // steering
  send(finger(SDL_FINGERDOWN, 9042, 0.9f, 0.8f));  // pedal
  send(finger(SDL_FINGERMOTION, 7001, 0.2f, 0.8f));
  send(finger(SDL_FINGERUP, 7001, 0.2f, 0.8f));
  // Finger 9042 is still down, so the slot given back by 7001 is the one this new finger takes.
  send(finger(SDL_FINGERDOWN, 5555, 0.5f, 0.5f));
  const auto& e = world.input().events();
  // Down, down, move, up, down. Fractions are multiplied by the drawable size, so the move to
  // (0.2, 0.8) becomes 0.2 × 1000 and 0.8 × 500, which is (200, 400).
  ASSERT_EQ(e.size(), 5u);
  EXPECT_NE(e[0].id, e[1].id);
  EXPECT_NE(e[0].id, 0) << "0 is the mouse";
  EXPECT_EQ(e[2].id, e[0].id);
  EXPECT_EQ(e[2].position, (cb::Vec2{200, 400}));
  EXPECT_EQ(e[4].id, e[0].id) << "a lifted finger's slot is free again";
  EXPECT_EQ(e[1].position, (cb::Vec2{900, 400}));
  // A finger never seen going down is ignored.
  send(finger(SDL_FINGERUP, 1234, 0.5f, 0.5f));
  EXPECT_EQ(world.input().events().size(), 5u);
}

TEST_F(SdlEvents, ControllerButtonsPressKeys) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
  send(e);
  EXPECT_TRUE(world.input().key(Key::N)) << "X is nitro";
  // The same event is sent again with just its type changed, so the release names the button that
  // was pressed.
  e.type = SDL_CONTROLLERBUTTONUP;
  send(e);
  EXPECT_FALSE(world.input().key(Key::N));
  EXPECT_EQ(SdlInput::keyOf(SDL_CONTROLLER_BUTTON_START), Key::P);
  EXPECT_EQ(SdlInput::keyOf(SDL_CONTROLLER_BUTTON_BACK), Key::Escape);
  EXPECT_EQ(SdlInput::keyOf(SDL_CONTROLLER_BUTTON_A), Key::Space);
}

}  // namespace
