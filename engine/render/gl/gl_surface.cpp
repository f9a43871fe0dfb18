/*
 * Owns an SDL window with an OpenGL 3.3 core context, shown, hidden or offscreen. open() works in
 * a fixed order: hints, SDL's video, GL attributes, window, context. close() undoes it in reverse
 * and copes with any part not made, which lets open() call it both to start afresh and to clear up
 * after a failure.
 */
#include "engine/render/gl/gl_surface.hpp"

#include <epoxy/gl.h>

#include <cstring>

namespace cb::gl {

GlSurface::~GlSurface() { close(); }

bool GlSurface::open(const Options& options) {
  close();
  offscreen_ = options.offscreen;
  // Must precede the start of video, when SDL picks its driver; the override priority wins over an
  // SDL_VIDEODRIVER set in the environment.
  if (options.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // A finger is a finger: no mouse events made up from touches, nor touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    // No close() here: videoStarted_ is still false, so SDL is not shut down for a start that
    // failed, and offscreen_ stays set so the next close() resets the hint.
    error_ = std::string("SDL video cannot start: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // Set before the window is made, since SDL uses them in choosing its pixel format and context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    error_ = std::string("no window: ") + SDL_GetError();
    close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Applies to the current context, so it follows SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return true;
}

void GlSurface::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  // Lets a later open() that is not offscreen get SDL's usual choice of driver.
  if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  offscreen_ = false;
  context_ = nullptr;
  window_ = nullptr;
  videoStarted_ = false;
}

bool GlSurface::withoutDisplay() const {
  // An offscreen surface that was asked for does not count; this reports SDL itself having settled
  // on a driver that shows nothing.
  if (offscreen_ || !videoStarted_) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void GlSurface::drawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlSurface::windowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

}  // namespace cb::gl
