/*
 * Builds each shader pair of a table twice, once with the desktop header and once with the GLSL ES
 * header, and checks how a shader that does not compile is reported. An entry's defines are
 * appended to the header, so one source is compiled in several mixes of features.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/shaders.hpp"
#include "gl_fixture.hpp"

namespace {

namespace shaders = cb::gl::shaders;

// The sources are held by address. Taking an address does not read the constant, so the table does
// not depend on the shader constants being initialised before it.
struct Pair {
  const char* name;
  const std::string_view* vertex;
  const std::string_view* fragment;
  const char* defines = "";  // the richest mix a picture builds
};
// A name may come up more than once; such entries differ in their defines. That is why the failure
// messages print the defines after the name.
const Pair kPrograms[] = {
    {"mesh", &shaders::kMeshVertex, &shaders::kMeshFragment},
    {"mesh", &shaders::kMeshVertex, &shaders::kMeshFragment,
     "#define SHADOWS\n#define LIGHTS\n#define WET\n#define LIGHT_TILE 32\n"},
    {"shadow", &shaders::kShadowVertex, &shaders::kShadowFragment},
    {"sky", &shaders::kSkyVertex, &shaders::kSkyFragment},
    {"depth copy", &shaders::kRectsVertex, &shaders::kDepthCopyFragment},
    {"flare", &shaders::kFlareVertex, &shaders::kFlareFragment},
    {"ui", &shaders::kUiVertex, &shaders::kUiFragment, "#define FRAMES\n#define FILL\n"},
    {"ui", &shaders::kUiVertex, &shaders::kUiFragment, "#define GLYPHS\n"},
    {"ui", &shaders::kUiVertex, &shaders::kUiFragment, "#define SPRITES\n#define FILL\n"},
    {"ui", &shaders::kUiVertex, &shaders::kUiFragment, "#define GLOW\n#define FILL\n"},
    {"ui", &shaders::kUiVertex, &shaders::kUiFragment, "#define BUTTONS\n#define FILL\n"},
    {"ui", &shaders::kUiVertex, &shaders::kUiFragment, "#define PICTURES\n#define FILL\n"},
};

class Shaders : public cbtest::GlTest {};

TEST_F(Shaders, BuildAsDesktopGlsl330AndAsGlslEs300) {
  // This extension is what lets a desktop context compile GLSL ES 3.00. Without it the whole test
  // is skipped, the desktop builds included.
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
    GTEST_SKIP() << "this OpenGL cannot compile GLSL ES 3.00";
  for (const Pair& p : kPrograms) {
    cb::gl::Program desktop, es;
    const std::string desktopHeader = std::string(cb::gl::kDesktopHeader) + p.defines;
    const std::string esHeader = std::string(cb::gl::kEsHeader) + p.defines;
    EXPECT_TRUE(desktop.build(p.name, *p.vertex, *p.fragment, desktopHeader))
        << p.name << p.defines;
    EXPECT_TRUE(es.build(p.name, *p.vertex, *p.fragment, esHeader)) << p.name << p.defines;
  }
}

TEST_F(Shaders, ABrokenShaderIsOneErrorLineAndAnEmptyProgram) {
  // Quiet mode keeps the expected error off the output, yet the log still records it, as the check
  // at the end shows.
  cb::Log::setQuiet(true);
  cb::gl::Program broken;
  // The vertex stage uses an undeclared name while the fragment source is one from the table, so
  // the error has to name the vertex stage.
  EXPECT_FALSE(
      broken.build("broken", "void main() { gl_Position = nonsense; }", *kPrograms[0].fragment));
  cb::Log::setQuiet(false);
  EXPECT_FALSE(broken);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "shader 'broken' (vertex) does not compile"));
}

}  // namespace
