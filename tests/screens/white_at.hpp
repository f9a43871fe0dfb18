#pragma once

// Draws the scene being played without a display, keeps the picture at `path` for people to
// look at, and checks one pixel: whether it is the white of a card or a dialog.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/world.hpp"
#include "screenshot_picture.hpp"

namespace cbtest {

inline void expectWhiteAt(cb::World& world, const std::filesystem::path& path, int x, int y,
                          bool white, float seconds) {
  const cb::Pixmap picture = shootPicture(world, path, seconds);
  const std::uint8_t* p = picture.at(x, y);
  const bool isWhite = p[0] > 235 && p[1] > 235 && p[2] > 235;
  EXPECT_EQ(isWhite, white) << "at " << x << ", " << y << ": " << int(p[0]) << " " << int(p[1])
                            << " " << int(p[2]);
}

}  // namespace cbtest
