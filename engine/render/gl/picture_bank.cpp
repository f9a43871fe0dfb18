/*
 * Draws named scenes into textures, once per name, and answers later requests from a list. A first
 * request has the registered maker fill a scratch world, steps it one frame and draws it with a
 * scene pass that the bank's pictures share. Failures are stored as texture 0, so they are neither
 * tried nor logged again. The GL bindings of the pass that asked are saved around the work.
 */
#include "engine/render/gl/picture_bank.hpp"

#include "engine/core/log.hpp"
#include "engine/core/pictures.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/render/components/draw_list.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/scene_pass.hpp"

namespace cb::gl {

namespace {

// A picture's own world may name pictures too; those are not made inside another's.
bool making = false;

// The GL state a picture leaves changed, put back for the pass that asked for it.
struct SavedState {
  GLint framebuffer = 0, program = 0, vao = 0, buffer = 0, texture = 0, unit = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  SavedState() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    // This reads the binding of the active unit alone, so the destructor selects that unit again
    // before it binds the texture.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
  }
  ~SavedState() {
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glUseProgram(GLuint(program));
    glBindVertexArray(GLuint(vao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(buffer));
    glActiveTexture(GLenum(unit));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
};

}  // namespace

PictureBank::PictureBank() = default;

PictureBank::~PictureBank() {
  // The bank must go while its context is current: these deletes, and those of pass_ right after
  // this body, are GL calls.
  for (const Entry& e : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
}

GLuint PictureBank::texture(std::string_view name) {
  for (const Entry& e : entries_)
    if (e.name == name) return e.texture;
  const GLuint made = making ? 0 : make(name);
  entries_.push_back({std::string(name), made});
  return made;
}

GLuint PictureBank::make(std::string_view name) {
  const pictures::Maker& maker = pictures::maker();
  if (!maker) {
    logError("no maker of pictures: 'picture:", name, "' is not drawn");
    return 0;
  }
  // Declared before the scratch world and so destroyed after it: the bindings go back last,
  // whatever the world's teardown changes.
  const SavedState saved;
  making = true;
  World scratch;
  GLuint color = 0;
  if (maker(name, scratch)) {
    scratch.frame(1.0f / 60);  // behaviours wake and start; models sign in to the draw list
    GLuint depth = 0, framebuffer = 0;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    filterSmoothAndClamp();
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const DrawList& list = scratch.service<DrawList>();
    const Camera* camera = list.viewCamera();
    if (!camera) {
      logError("'picture:", name, "' has no camera; it is not drawn");
      glDeleteTextures(1, &color);
      // Set to 0 so that texture() stores a failure, not the id of a deleted texture.
      color = 0;
    } else if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
      if (!pass_) pass_ = std::make_unique<ScenePass>();  // its shaders built once for all
      // The pass uses the time for rain alone; a picture is a still, so 0 will do.
      pass_->draw(list, *camera, framebuffer, kWidth, kHeight, 0);
    } else {
      logError("'picture:", name, "': its framebuffer is not complete; it is not drawn");
      glDeleteTextures(1, &color);
      color = 0;
    }
    // These served the drawing alone; the colour texture is an object of its own and outlives
    // them.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
  }
  making = false;
  return color;
}

}  // namespace cb::gl
