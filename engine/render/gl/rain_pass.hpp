#pragma once

#include <epoxy/gl.h>

#include "engine/core/math.hpp"
#include "engine/render/gl/gl_program.hpp"

namespace cb::gl {

struct FrameView;

/// Rain: thin streaks falling through a box of air around the eye, fixed in the world so they
/// slide past as the camera moves. The drops are made once; the vertex shader moves them.
class RainPass {
 public:
  static constexpr int kDrops = 4000;

  RainPass();
  ~RainPass();
  RainPass(const RainPass&) = delete;
  RainPass& operator=(const RainPass&) = delete;

  bool ready() const { return static_cast<bool>(program_); }
  /// Draws `amount` (0 none to 1 a downpour) of the rain at `seconds` into the bound target,
  /// depth-tested against what is drawn there. Returns the draw calls made.
  int draw(const FrameView& view, float amount, double seconds, Vec3 tint);

 private:
  Program program_;
  GLint viewProjAt_ = -1, eyeAt_ = -1, timeAt_ = -1, tintAt_ = -1;
  GLuint vao_ = 0, drops_ = 0;
};

}  // namespace cb::gl
