#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/log.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/shaders.hpp"
#include "gl_fixture.hpp"

namespace {

namespace shaders = cb::gl::shaders;

struct Pair {
  const char* name;
  const std::string_view* vertex;
  const std::string_view* fragment;
};
const Pair kPrograms[] = {
    {"mesh", &shaders::kMeshVertex, &shaders::kMeshFragment},
    {"shadow", &shaders::kShadowVertex, &shaders::kShadowFragment},
    {"sky", &shaders::kSkyVertex, &shaders::kSkyFragment},
    {"flare", &shaders::kFlareVertex, &shaders::kFlareFragment},
    {"ui", &shaders::kUiVertex, &shaders::kUiFragment},
};

class Shaders : public cbtest::GlTest {};

TEST_F(Shaders, BuildAsDesktopGlsl330AndAsGlslEs300) {
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
    GTEST_SKIP() << "this OpenGL cannot compile GLSL ES 3.00";
  for (const Pair& p : kPrograms) {
    cb::gl::Program desktop, es;
    EXPECT_TRUE(desktop.build(p.name, *p.vertex, *p.fragment, cb::gl::kDesktopHeader)) << p.name;
    EXPECT_TRUE(es.build(p.name, *p.vertex, *p.fragment, cb::gl::kEsHeader)) << p.name;
  }
}

TEST_F(Shaders, ABrokenShaderIsOneErrorLineAndAnEmptyProgram) {
  cb::Log::setQuiet(true);
  cb::gl::Program broken;
  EXPECT_FALSE(
      broken.build("broken", "void main() { gl_Position = nonsense; }", *kPrograms[0].fragment));
  cb::Log::setQuiet(false);
  EXPECT_FALSE(broken);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "shader 'broken' (vertex) does not compile"));
}

}  // namespace
