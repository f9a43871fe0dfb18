#pragma once

#include <filesystem>

#include "engine/render/textures/pixmap.hpp"

namespace cb {

class World;

struct ScreenshotOptions {
  std::filesystem::path path;
  /// Seconds of play before the picture is taken.
  float seconds = 2;
  int width = 1280;
  int height = 720;
  float frameTime = 1.0f / 60;
};

/// The picture the world's renderer drew last, rows from the top; empty without a renderer.
Pixmap captureFrame(World& world);
/// Writes the picture drawn last as a PNG. Returns false, after one error line, when nothing
/// was drawn or the file cannot be written.
bool saveScreenshot(World& world, const std::filesystem::path& path);
bool savePng(const Pixmap& picture, const std::filesystem::path& path);

/// Plays the world for `seconds` at a fixed frame time with no display at all (SDL's
/// offscreen driver), then draws one frame at `width` × `height` and writes it as a PNG.
/// Returns false, after one error line, when no OpenGL context can be had or the file cannot
/// be written.
bool renderScreenshot(World& world, const ScreenshotOptions& options);

}  // namespace cb
