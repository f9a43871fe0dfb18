#pragma once

#include <string_view>

// Shader bodies, without the version line (gl_program.hpp adds it). Every one keeps to what
// GLSL ES 3.00 accepts.

namespace cb::gl::shaders {

// Lit, textured, shadowed and fogged instances of the built-in meshes.
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
// Depth of shadow casters as the sun sees them.
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
// The sky behind everything: a gradient from the fog colour at the horizon up, and the sun.
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
// Rectangles of the target, an instance each, in normalised device coordinates.
extern const std::string_view kRectsVertex;
// A depth texture's texels written into the bound depth buffer, one for one.
extern const std::string_view kDepthCopyFragment;
// Light flares: additive sprites facing the camera.
extern const std::string_view kFlareVertex;
extern const std::string_view kFlareFragment;
// Rain: streaks that fall through a box of air around the eye.
extern const std::string_view kRainVertex;
extern const std::string_view kRainFragment;
// Widgets: shapes drawn from distance functions, and text from a distance-field atlas.
extern const std::string_view kUiVertex;
extern const std::string_view kUiFragment;

}  // namespace cb::gl::shaders
