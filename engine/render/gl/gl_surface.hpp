#pragma once

#include <SDL.h>

#include <string>

namespace cb::gl {

/// An SDL window with an OpenGL 3.3 core context made current on it.
class GlSurface {
 public:
  struct Options {
    std::string title;
    int width = 1280;
    int height = 720;
    bool visible = true;
    bool vsync = true;
    /// Use SDL's offscreen video driver: a real context with no display at all.
    bool offscreen = false;
  };

  GlSurface() = default;
  ~GlSurface();
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;

  /// Returns false, with the reason in error(), when SDL video, the window or the context
  /// cannot be had.
  bool open(const Options& options);
  void close();
  const std::string& error() const { return error_; }

  /// Whether SDL fell back to a driver that shows nothing (offscreen, dummy) although a
  /// display was asked for: there is no display here.
  bool withoutDisplay() const;
  SDL_Window* window() const { return window_; }
  SDL_GLContext context() const { return context_; }
  /// The window's size in drawable pixels, and in window points (events use points).
  void drawableSize(int& width, int& height) const;
  void windowSize(int& width, int& height) const;
  void swap() const { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool offscreen_ = false;
  std::string error_;
};

}  // namespace cb::gl
