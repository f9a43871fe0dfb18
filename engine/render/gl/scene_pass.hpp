#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/gl/frame_view.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/gpu_meshes.hpp"
#include "engine/render/gl/light_tiles.hpp"
#include "engine/render/gl/occlusion_grid.hpp"
#include "engine/render/gl/rain_pass.hpp"
#include "engine/render/gl/shadow_cells.hpp"
#include "engine/render/gl/texture_bank.hpp"

namespace cb {
class Camera;
class DrawList;
class PointLight;
struct Environment;
}  // namespace cb

namespace cb::gl {

/// Counts of the last frame's 3D drawing.
struct SceneStats {
  int drawn = 0;             // renderers in the picture
  int culled = 0;            // renderers outside the view
  int occluded = 0;          // in the view, but wholly behind big boxes nearer the eye
  int shadowCasters = 0;     // drawn into the sun's shadow map this frame
  int keptCasters = 0;       // standing still in the shadow map kept between frames
  bool keptRedrawn = false;  // whether that map was drawn again this frame
  int drawCalls = 0;
  int triangles = 0;
  int flares = 0;
  int lights = 0;  // point lights lighting the picture
};

/// The 3D picture: the sun's shadow map, the sky, the meshes (opaque, then see-through back
/// to front) and the light flares, from one camera into the bound framebuffer.
///
/// What stands still casts into a shadow map kept between frames, over a box wider than the
/// view needs so that it stays put while the view moves within it; each frame copies it and
/// adds the shadows of what moves.
class ScenePass {
 public:
  /// The kept box is this many times the view's sphere across, its map as many times 1024
  /// texels, so a texel stays as fine.
  static constexpr float kKeptBoxScale = 1.5f;
  static constexpr int kShadowMapSize = 1536;
  /// Frames a caster stands still before it goes into the kept map.
  static constexpr std::uint32_t kStillFrames = 30;
  /// Point lights that light one picture: the nearest to the camera of those in view.
  static constexpr int kMaxLights = 8;

  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  bool ready() const {
    return meshPrograms_[0].program && shadow_ && sky_ && flare_ && rain_.ready();
  }
  /// Draws into `framebuffer` at `width` × `height` pixels; `seconds` moves the rain.
  void draw(const DrawList& list, const Camera& camera, GLuint framebuffer, int width, int height,
            double seconds);
  const SceneStats& stats() const { return stats_; }

 private:
  struct Draw {
    std::uint32_t key;  // distance band, see-through, texture, mesh: the order of runs
    std::uint32_t instance;
    float distance;
  };
  struct Sun {
    Vec3 towards{0.4f, 0.8f, 0.3f};
    Vec3 color{1, 1, 1};
    bool shadows = false;
    float strength = 0;
    Mat4 viewProjection;
    float depth = 0;        // how far the shadow map reaches along the sun's rays
    float half = 0;         // of the side of the square the map covers
    std::uint32_t box = 0;  // the number of the kept box it covers
  };
  /// The box the shadow maps cover, in the sun's axes, kept while the view's sphere is in it.
  struct KeptBox {
    Quat rotation;
    float half = -1;  // of its side
    Vec3 centre;      // along the sun's right, up and forward
    std::uint32_t number = 0;
  };

  /// For a picture of `width` × `height` pixels.
  void gather(const DrawList& list, const Environment& env, const FrameView& view, const Sun& sun,
              int width, int height);
  /// Drops the opaque parts that the big boxes in view hide.
  void dropOccluded(const FrameView& view, int width, int height);
  /// Drops the casters whose shadows cannot fall on anything in `sight`, none of whose parts
  /// reaches below `lowest`.
  void keepCastersShadowingSight(const Frustum& sight, const Sun& sun, float lowest);
  /// Picks the point lights of this picture and hands them to the mesh shader.
  void gatherLights(const DrawList& list, const Environment& env, const FrameView& view,
                    const Frustum& sight, int width, int height);
  /// Hands the picture's tiles of lights to the mesh shader.
  void uploadLightTiles();
  Sun sunOf(const DrawList& list, const FrameView& view, float farClip);
  /// Counts the frames a part has stood still, up to kStillFrames.
  static void noteStillness(const MeshRenderer& r);
  /// Whether the kept map holds the part as it stands.
  bool inKeptMap(const MeshRenderer::ShadowNote& note, MeshKind kind) const;
  /// What the frame's casters tell of the kept map.
  struct KeptTally {
    int seen = 0;          // in it as they stand: fewer than it holds when one moved or went
    int stillOutside = 0;  // still long enough for it, but not in it
  };
  /// Splits the frame's casters into those for the kept map, when it must be drawn again, and
  /// those drawn over its copy.
  void splitCasters(const Sun& sun, const KeptTally& tally);
  void drawShadows(const Sun& sun);
  /// The kept map, and what copies it into the frame's.
  void makeKeptMap();
  /// The kept map's depths into the frame's, bound, where they may differ.
  void restoreFromKept();
  /// Casters drawn into the bound depth map: closed shapes first, from `first` on in the upload.
  void drawCasters(const Sun& sun, std::size_t first, std::span<const Draw> casters);
  void drawSky(const Environment& env, const FrameView& view, const Sun& sun, Vec3 horizon);
  /// The solids, then the sky where they leave it open, then what is see-through.
  void drawMeshes(const Environment& env, const FrameView& view, const Sun& sun, Vec3 horizon);
  /// Draws runs of equal keys; the draws' instances were uploaded in order from `begin`.
  /// `shaded` runs are textured and lit by the mesh program their parts need.
  void drawRuns(std::size_t begin, std::span<const Draw> draws, bool shaded);
  /// `night` scales the flares that shine by night.
  void drawFlares(const DrawList& list, const FrameView& view, float night);

  // What a picture needs of the mesh shader; each mix is a program of its own.
  enum Feature { kShadows = 1, kLights = 2, kWet = 4, kWindows = 8 };
  // Uniform locations, found by name once rather than every frame.
  struct MeshUniforms {
    GLint viewProj, lightViewProj, shadowTexel, shadowStrength, sunDirection, sunColor, ambientSky,
        ambientGround, eye, fogColor, fog, wet, nightLights, lightCount, lightPosition, lightColor,
        lightDirection;
  };
  struct MeshProgram {
    Program program;
    MeshUniforms at{};
    bool built = false;
    std::uint64_t frame = 0;  // the last frame whose uniforms it was given
  };
  /// The program of these features, built the first time a picture needs it.
  MeshProgram& meshProgram(int features);
  /// The frame's features less those the run's parts (by their key) do without.
  int partFeatures(std::uint32_t key) const;
  /// Binds the program, giving it the frame's uniforms if it has not had them; false if it
  /// does not build.
  bool useMeshProgram(int features);

  Program shadow_, sky_, flare_, depthCopy_;
  std::array<MeshProgram, 16> meshPrograms_;
  // What drawMeshes tells the programs it uses, for the frame being drawn.
  struct FrameUniforms {
    const Environment* env = nullptr;
    const FrameView* view = nullptr;
    const Sun* sun = nullptr;
  } frameUniforms_;
  int frameFeatures_ = 0;
  std::uint64_t frame_ = 0;
  struct SkyUniforms {
    GLint inverseViewProj, eye, skyColor, horizonColor, sunDirection, sunColor;
  } skyAt_{};
  GLint shadowLightViewProjAt_ = -1, flareViewAt_ = -1, flareProjectionAt_ = -1;
  GpuMeshes meshes_;
  RainPass rain_;
  TextureBank textures_;
  GLuint shadowMap_ = 0, shadowFramebuffer_ = 0;
  GLuint keptMap_ = 0, keptFramebuffer_ = 0;
  static constexpr GLuint kKeptTexelUnit = 4;  // the copy's alone
  GLuint keptTexelSampler_ = 0, rectsVao_ = 0, rectsBuffer_ = 0;
  std::size_t rectsCapacity_ = 0;
  // Where the frame's map may differ from the kept one, and where this frame's movers cast.
  ShadowCells frameCells_{kShadowMapSize}, moverCells_{kShadowMapSize};
  std::vector<Vec4> cellRuns_;
  GLuint sampledShadowMap_ = 0;  // the kept map where nothing moves, else the frame's
  KeptBox keptBox_;
  std::uint32_t keptNumber_ = 0;  // of the map's contents, unique among passes; 0: none yet
  std::uint32_t keptMapBox_ = 0;  // the box it was drawn for
  int keptCount_ = 0;             // casters in it
  bool keptRedraw_ = false;
  GLuint lightTileMap_ = 0;
  int lightTileColumns_ = 0, lightTileRows_ = 0;  // the size the map was made at
  GLuint emptyVao_ = 0, flareVao_ = 0, flareBuffer_ = 0;
  std::size_t flareCapacity_ = 0;

  // Reused every frame so drawing allocates nothing once warm.
  std::vector<MeshInstance> gathered_;
  std::vector<MeshInstance> upload_;
  std::vector<Draw> opaque_, seeThrough_, casters_, keptCasters_;
  std::vector<std::uint32_t> occluders_;  // of gathered_: boxes big enough to hide others
  OcclusionGrid occlusion_;
  std::vector<Vec4> casterSpheres_;                   // centre and radius of each of casters_
  std::vector<const MeshRenderer*> casterRenderers_;  // each of casters_
  std::vector<float> flareData_;
  std::vector<std::pair<float, const PointLight*>> lightsInView_;
  // Per light: position and 1 / range², colour and axis each with a term of the cone's edge.
  std::array<float, kMaxLights * 4> lightPosition_{}, lightColor_{}, lightDirection_{};
  int lightCount_ = 0;
  LightTiles lightTiles_;
  SceneStats stats_;
};

}  // namespace cb::gl
