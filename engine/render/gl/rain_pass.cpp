/*
 * Draws rain as instanced four-vertex strips, one instance for each drop. The constructor uploads
 * four pseudo-random fractions per drop; draw() then sends camera, time and tint and chooses how
 * many drops to show. If the shaders do not build, no buffers are made and draw() returns 0.
 */
#include "engine/render/gl/rain_pass.hpp"

#include <cmath>
#include <vector>

#include "engine/render/gl/frame_view.hpp"
#include "engine/render/gl/shaders.hpp"

namespace cb::gl {

namespace {

// Each drop: its place in the box (x, height, z) as fractions, and its speed as a fraction.
std::vector<float> makeDrops() {
  std::vector<float> out;
  out.reserve(RainPass::kDrops * 4);
  // A fixed seed gives the same drops on every run. It must not be 0, which the shifts below would
  // never leave.
  std::uint32_t state = 0x9e3779b9u;
  auto next = [&state] {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    // The low 24 bits over 2^24 give 0 up to but not including 1, exact in a float: 0x800000 gives
    // 0.5.
    return static_cast<float>(state & 0xffffff) / 16777216.0f;
  };
  for (int i = 0; i < RainPass::kDrops; ++i)
    out.insert(out.end(), {next(), next(), next(), next()});
  return out;
}

}  // namespace

RainPass::RainPass() {
  if (!program_.build("rain", shaders::kRainVertex, shaders::kRainFragment)) return;
  viewProjAt_ = program_.uniform("uViewProj");
  eyeAt_ = program_.uniform("uEye");
  timeAt_ = program_.uniform("uTime");
  tintAt_ = program_.uniform("uTint");
  const std::vector<float> drops = makeDrops();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &drops_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, drops_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drops.size() * sizeof(float)), drops.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribDivisor(0, 1);
  glBindVertexArray(0);
}

RainPass::~RainPass() {
  glDeleteBuffers(1, &drops_);
  glDeleteVertexArrays(1, &vao_);
}

int RainPass::draw(const FrameView& view, float amount, double seconds, Vec3 tint) {
  // Heavier rain adds drops after those already shown: 0.25 draws the first 1000 of 4000, 1.7 is
  // held at 4000, and 0.0001 rounds to 0 and draws nothing.
  const auto count = static_cast<GLsizei>(std::lround(std::fmin(amount, 1.0f) * kDrops));
  if (!ready() || count <= 0) return 0;
  program_.use();
  glUniformMatrix4fv(viewProjAt_, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(eyeAt_, view.eye.x, view.eye.y, view.eye.z);
  // The shader only needs the time within a long repeat; float keeps a few hours exact enough.
  glUniform1f(timeAt_, static_cast<float>(std::fmod(seconds, 3600.0)));
  glUniform3f(tintAt_, tint.x, tint.y, tint.z);
  glEnable(GL_DEPTH_TEST);
  // Drops are tested against the scene but leave no depth, so a near streak does not cut out one
  // behind it.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return 1;
}

}  // namespace cb::gl
