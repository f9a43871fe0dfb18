/*
 * Reads the renderer's framebuffer back into a picture and writes it as a PNG, either from a world
 * already being drawn or after playing one offscreen. renderScreenshot steps the world and hands
 * over to saveScreenshot, which chains captureFrame and savePng. They share the world's Renderer
 * service and the current GL context, so both must still be there when the pixels are read. A
 * Pixmap of width 0 carries failure from captureFrame to its callers.
 */
#include "engine/render/gl/screenshot.hpp"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/gl/offscreen_view.hpp"
#include "engine/render/gl/renderer.hpp"

namespace cb {

Pixmap captureFrame(World& world) {
  const Renderer* renderer = world.findService<Renderer>();
  if (!renderer || !renderer->ready() || renderer->width() <= 0 || renderer->height() <= 0)
    return {};
  Pixmap p(renderer->width(), renderer->height());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, renderer->framebuffer());
  // Framebuffer 0 has no colour attachments, so the window's picture has to come from GL_BACK.
  glReadBuffer(renderer->framebuffer() ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> bottomUp(p.rgba.size());
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t stride = static_cast<std::size_t>(p.width) * 4;
  // GL gives the bottom row first: at height 720, row 0 of the picture is row 719 of the buffer.
  for (int y = 0; y < p.height; ++y)
    std::copy_n(bottomUp.data() + static_cast<std::size_t>(p.height - 1 - y) * stride, stride,
                p.at(0, y));
  // The picture is opaque whatever blending left in the alpha channel.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

bool savePng(const Pixmap& picture, const std::filesystem::path& path) {
  if (picture.width <= 0 || picture.height <= 0) {
    logError("no picture to write to ", path.string());
    return false;
  }
  if (!stbi_write_png(path.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                      picture.width * 4)) {
    logError("cannot write the picture to ", path.string());
    return false;
  }
  return true;
}

bool saveScreenshot(World& world, const std::filesystem::path& path) {
  const Pixmap picture = captureFrame(world);
  if (picture.width == 0) {
    logError("no picture drawn yet for ", path.string());
    return false;
  }
  return savePng(picture, path);
}

bool renderScreenshot(World& world, const ScreenshotOptions& options) {
  OffscreenView view;
  if (!view.open(world, options.width, options.height)) {
    logError("screenshot: ", view.error());
    return false;
  }
  const float step = options.frameTime > 0 ? options.frameTime : 1.0f / 60;
  // Rounding in the division could turn 120 frames into slightly more, which ceil would make 121;
  // the small subtraction absorbs that. Zero seconds still gives one frame, so there is something
  // to read.
  const int frames = std::max(1, static_cast<int>(std::ceil(options.seconds / step - 1e-4f)));
  // Play without drawing; only the last frame is drawn (the software renderer is slow).
  view.renderer().setDrawing(false);
  for (int i = 0; i + 1 < frames; ++i) world.frame(step);
  view.renderer().setDrawing(true);
  world.frame(step);
  glFinish();
  return saveScreenshot(world, options.path);
}

}  // namespace cb
