#include "engine/render/gl/scene_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/render/components/draw_list.hpp"
#include "engine/render/components/lens_flare.hpp"
#include "engine/render/components/light.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/point_light.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gl/stream_buffer.hpp"

namespace cb::gl {

namespace {

constexpr Vec3 kDefaultSunTowards{0.35f, 0.82f, 0.45f};
constexpr std::uint32_t kSeeThroughBit = 1u << 24;
constexpr float kMinPixels = 1.2f;   // the smallest radius drawn, in pixels
constexpr float kCoarsePixels = 28;  // below this radius in pixels, the coarse mesh
constexpr float kMinCaster = 0.25f;  // the smallest radius that casts a shadow, in metres
constexpr float kMinOccluder = 64;   // the smallest radius in pixels of a box that hides others

void setVec3(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
void setColor(GLint at, Color c, float scale = 1) {
  glUniform3f(at, c.r * scale, c.g * scale, c.b * scale);
}
void setMatrix(GLint at, const Mat4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, m.m); }
float columnLength(const Mat4& m, int c) {
  return std::sqrt(m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
                   m.m[c * 4 + 2] * m.m[c * 4 + 2]);
}

MeshKind kindOf(std::uint32_t key) { return static_cast<MeshKind>(key & 0xff); }
constexpr std::uint32_t kCoarseBit = 1u << 16;
// Casters that are one sheet, not a closed shape: they sort after the others.
constexpr std::uint32_t kOneSidedBit = 1u << 20;
// Parts that no point light reaches, and parts without lit windows: shaded without those terms.
constexpr std::uint32_t kUnlitBit = 1u << 21;
constexpr std::uint32_t kNoWindowsBit = 1u << 22;
bool oneSided(MeshKind kind) { return kind == MeshKind::Plane || kind == MeshKind::Quad; }
bool coarseOf(std::uint32_t key) { return (key & kCoarseBit) != 0; }
TextureKind textureOf(std::uint32_t key) { return static_cast<TextureKind>((key >> 8) & 0xff); }

// Opaque runs go near to far in bands of this many metres, so that nearer walls hide what is
// behind them before it is shaded.
constexpr float kBandDepth = 40;
constexpr std::uint32_t kMaxBand = 7;
std::uint32_t bandBits(float distance) {
  return std::min(static_cast<std::uint32_t>(distance / kBandDepth), kMaxBand) << 25;
}

// A depth texture to draw a shadow map into and to look it up with comparisons.
void makeShadowMap(GLuint& texture, GLuint& framebuffer, int size) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  filterSmoothAndClamp();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Kept shadow maps are numbered across every pass, so a part's note names one map only.
std::uint32_t nextKeptNumber() {
  static std::uint32_t last = 0;
  return ++last;
}

// A number in 0..1 that stays with a place: which windows of a building are lit.
float seedOf(Vec3 p) {
  const float h = std::sin(p.x * 12.9898f + p.y * 4.1414f + p.z * 78.233f) * 43758.547f;
  return h - std::floor(h);
}

}  // namespace

ScenePass::ScenePass() {
  meshProgram(0);  // the plainest mix at once, so that ready() tells whether meshes draw
  shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
  sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  flare_.build("flare", shaders::kFlareVertex, shaders::kFlareFragment);
  if (ready()) {
    skyAt_ = {sky_.uniform("uInverseViewProj"), sky_.uniform("uEye"),
              sky_.uniform("uSkyColor"),        sky_.uniform("uHorizonColor"),
              sky_.uniform("uSunDirection"),    sky_.uniform("uSunColor")};
    shadowLightViewProjAt_ = shadow_.uniform("uLightViewProj");
    flareViewAt_ = flare_.uniform("uView");
    flareProjectionAt_ = flare_.uniform("uProjection");
  }

  makeShadowMap(shadowMap_, shadowFramebuffer_, kShadowMapSize);
  sampledShadowMap_ = shadowMap_;

  glGenTextures(1, &lightTileMap_);
  glBindTexture(GL_TEXTURE_2D, lightTileMap_);
  // Integer texels are never filtered: a tile's bits are read as they are.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &flareVao_);
  glGenBuffers(1, &flareBuffer_);
  glBindVertexArray(flareVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flareBuffer_);
  for (GLuint i = 0; i < 2; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(i * 4 * sizeof(float)));
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

ScenePass::MeshProgram& ScenePass::meshProgram(int features) {
  MeshProgram& p = meshPrograms_[static_cast<std::size_t>(features)];
  if (p.built) return p;
  p.built = true;
  std::string header(kDesktopHeader);
  if (features & kShadows) header += "#define SHADOWS\n";
  if (features & kLights) header += "#define LIGHTS\n";
  if (features & kWindows) header += "#define WINDOWS\n";
  if (features & kWet) header += "#define WET\n";
  header += "#define LIGHT_TILE " + std::to_string(LightTiles::kTile) + "\n";
  if (!p.program.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, header)) return p;
  const Program& m = p.program;
  p.at = {m.uniform("uViewProj"),       m.uniform("uLightViewProj"), m.uniform("uShadowTexel"),
          m.uniform("uShadowStrength"), m.uniform("uSunDirection"),  m.uniform("uSunColor"),
          m.uniform("uAmbientSky"),     m.uniform("uAmbientGround"), m.uniform("uEye"),
          m.uniform("uFogColor"),       m.uniform("uFog"),           m.uniform("uWet"),
          m.uniform("uNightLights"),    m.uniform("uLightCount"),    m.uniform("uLightPosition"),
          m.uniform("uLightColor"),     m.uniform("uLightDirection")};
  // The samplers' texture units never change.
  m.use();
  glUniform1i(m.uniform("uTexture"), 0);
  glUniform1i(m.uniform("uShadowMap"), 1);
  glUniform1i(m.uniform("uGlow"), 2);
  glUniform1i(m.uniform("uLightTiles"), 3);
  return p;
}

ScenePass::~ScenePass() {
  glDeleteBuffers(1, &flareBuffer_);
  glDeleteVertexArrays(1, &flareVao_);
  glDeleteBuffers(1, &rectsBuffer_);
  glDeleteVertexArrays(1, &rectsVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowMap_);
  glDeleteFramebuffers(1, &keptFramebuffer_);
  glDeleteTextures(1, &keptMap_);
  glDeleteSamplers(1, &keptTexelSampler_);
  glDeleteTextures(1, &lightTileMap_);
}

ScenePass::Sun ScenePass::sunOf(const DrawList& list, const FrameView& view, float farClip) {
  Sun sun;
  const Light* light = list.sun();
  if (!light) {
    sun.towards = kDefaultSunTowards.normalized();
    sun.color = {0.9f, 0.87f, 0.8f};
    return sun;
  }
  const Quat rotation = light->transform().rotation();
  sun.towards = -(rotation * Vec3::forward());
  sun.color = {light->color.r * light->intensity, light->color.g * light->intensity,
               light->color.b * light->intensity};
  sun.strength = clamp01(light->shadowStrength);
  sun.shadows = light->shadows && sun.strength > 0 && light->shadowDistance > 0;
  if (!sun.shadows) return sun;

  // A sphere around the part of the view that gets shadows, seen square-on by the sun.
  const float reach = std::min(light->shadowDistance, farClip);
  Vec3 corners[8];
  int n = 0;
  for (float z : {view.nearClip, reach}) {
    const float h = z * view.tanHalfFov, w = h * view.aspect;
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        corners[n++] = view.eye + view.forward * z + view.right * (sx * w) + view.up * (sy * h);
  }
  Vec3 centre;
  for (const Vec3& c : corners) centre += c / 8.0f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, distance(c, centre));
  // The box moves only when the sphere would leave it, and then to whole shadow texels, which
  // keeps shadow edges still as the camera moves.
  const Vec3 lr = rotation * Vec3::right(), lu = rotation * Vec3::up(),
             lf = rotation * Vec3::forward();
  const Vec3 seen{dot(centre, lr), dot(centre, lu), dot(centre, lf)};
  // The sphere's size wavers in the last bits as the camera moves: a box that fits it stays.
  const float slack = keptBox_.half - radius;
  const bool stays = keptBox_.rotation == rotation &&
                     std::abs(keptBox_.half - radius * kKeptBoxScale) < 0.01f * radius &&
                     std::abs(seen.x - keptBox_.centre.x) <= slack &&
                     std::abs(seen.y - keptBox_.centre.y) <= slack &&
                     std::abs(seen.z - keptBox_.centre.z) <= slack;
  if (!stays) {
    const float half = radius * kKeptBoxScale, texel = 2 * half / kShadowMapSize;
    keptBox_ = {rotation,
                half,
                {std::round(seen.x / texel) * texel, std::round(seen.y / texel) * texel, seen.z},
                keptBox_.number + 1};
  }
  const float half = keptBox_.half;
  const Vec3 c = lr * keptBox_.centre.x + lu * keptBox_.centre.y + lf * keptBox_.centre.z;
  const float backOff = half + 80;  // tall buildings behind the view still cast into it
  const Mat4 lightView = viewFrom(c - lf * backOff, rotation);
  sun.viewProjection =
      Mat4::orthographic(-half, half, -half, half, 0.1f, backOff + half) * lightView;
  sun.depth = backOff + half;
  sun.half = half;
  sun.box = keptBox_.number;
  return sun;
}

void ScenePass::gather(const DrawList& list, const Environment& env, const FrameView& view,
                       const Sun& sun, int width, int height) {
  const float pixelsPerRadian = static_cast<float>(height) / 2 / view.tanHalfFov;
  gathered_.clear();
  opaque_.clear();
  occluders_.clear();
  seeThrough_.clear();
  casters_.clear();
  casterSpheres_.clear();
  casterRenderers_.clear();
  KeptTally tally;
  const Frustum sight = Frustum::of(view.viewProjection);
  const Frustum shadowBox = Frustum::of(sun.viewProjection);
  float lowest = 1e30f;  // the lowest point of anything in sight
  // Past the end of the fog everything is fog colour, as the sky is there: nothing to draw.
  const float sightDistance = env.fog ? env.fogEnd : 1e30f;
  for (const MeshRenderer* r : list.renderers.items()) {
    const MeshKind kind = r->meshKind();
    const Mat4& m = r->transform().localToWorld();
    noteStillness(*r);
    const Vec3 centre = m.translation();
    const float radius = meshes_.radius(kind) *
                         std::max({columnLength(m, 0), columnLength(m, 1), columnLength(m, 2)});
    const bool seeThrough = r->color.a < 0.995f;
    const float away = distance(centre, view.eye);
    // Parts smaller than a pixel or two across (a far car's mirror, a far face's eyes) are
    // not drawn, nor do small parts cast shadows: most of a city's triangles are such.
    const bool seen = radius * pixelsPerRadian > kMinPixels * std::max(away, view.nearClip);
    const bool inSight = seen && away < sightDistance + radius && sight.seesSphere(centre, radius);
    const bool casts = sun.shadows && r->castShadows && !seeThrough && radius > kMinCaster &&
                       shadowBox.seesSphere(centre, radius);
    if (!inSight) ++stats_.culled;
    if (!inSight && !casts) continue;
    const auto index = static_cast<std::uint32_t>(gathered_.size());
    MeshInstance& inst = gathered_.emplace_back();
    std::memcpy(inst.model, m.m, sizeof inst.model);
    inst.color[0] = r->color.r, inst.color[1] = r->color.g, inst.color[2] = r->color.b,
    inst.color[3] = r->color.a;
    inst.uvTransform[0] = r->textureTiling.x, inst.uvTransform[1] = r->textureTiling.y;
    inst.uvTransform[2] = r->textureOffset.x, inst.uvTransform[3] = r->textureOffset.y;
    // Which of the picture's lights reach this part: the shader skips the others.
    std::uint32_t lights = 0;
    for (int i = 0; i < lightCount_; ++i) {
      const float* l = &lightPosition_[static_cast<std::size_t>(i) * 4];
      const float reach = 1 / std::sqrt(l[3]) + radius;
      if (distance(centre, {l[0], l[1], l[2]}) < reach) lights |= 1u << i;
    }
    inst.params[0] = r->emission;
    inst.params[1] = static_cast<float>((r->worldUV ? 1u : 0u) | lights << 1);
    inst.params[2] = r->litWindows, inst.params[3] = r->litWindows > 0 ? seedOf(centre) : 0;
    const bool coarse = radius * pixelsPerRadian < kCoarsePixels * std::max(away, view.nearClip);
    const std::uint32_t key = (lights == 0 ? kUnlitBit : 0) |
                              (r->litWindows > 0 ? 0 : kNoWindowsBit) | (coarse ? kCoarseBit : 0) |
                              (static_cast<std::uint32_t>(r->textureKind()) << 8) |
                              static_cast<std::uint32_t>(kind);
    if (inSight) {
      ++stats_.drawn;
      const Vec3 half = meshes_.halfSize(kind);
      lowest = std::min(lowest, centre.y - std::abs(m.m[1]) * half.x - std::abs(m.m[5]) * half.y -
                                    std::abs(m.m[9]) * half.z);
      if (seeThrough) {
        seeThrough_.push_back({key | kSeeThroughBit, index, away});
      } else {
        opaque_.push_back({key | bandBits(away), index, away});
        if (kind == MeshKind::Box &&
            radius * pixelsPerRadian > kMinOccluder * std::max(away, view.nearClip))
          occluders_.push_back(index);
      }
    }
    // The shadow map is coarse itself: coarse casters do.
    if (casts) {
      const MeshRenderer::ShadowNote& note = r->shadowNote;
      if (inKeptMap(note, kind))
        ++tally.seen;
      else if (note.stillFrames >= kStillFrames)
        ++tally.stillOutside;
      casters_.push_back(
          {kCoarseBit | (oneSided(kind) ? kOneSidedBit : 0) | static_cast<std::uint32_t>(kind),
           index, 0});
      casterSpheres_.push_back({centre.x, centre.y, centre.z, radius});
      casterRenderers_.push_back(r);
    }
  }
  dropOccluded(view, width, height);
  splitCasters(sun, tally);
  keepCastersShadowingSight(sight, sun, lowest);
  auto byKey = [](const Draw& a, const Draw& b) { return a.key < b.key; };
  std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
    return a.key != b.key ? a.key < b.key : a.distance < b.distance;
  });
  std::sort(casters_.begin(), casters_.end(), byKey);
  std::sort(keptCasters_.begin(), keptCasters_.end(), byKey);
  std::sort(seeThrough_.begin(), seeThrough_.end(),
            [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
  stats_.shadowCasters = static_cast<int>(casters_.size() + keptCasters_.size());
  stats_.keptCasters = sun.shadows ? keptCount_ : 0;
  stats_.keptRedrawn = keptRedraw_;

  // One upload in drawing order: opaque runs, see-through ones, then the shadow casters.
  upload_.clear();
  for (const auto* list : {&opaque_, &seeThrough_, &casters_, &keptCasters_})
    for (const Draw& d : *list) upload_.push_back(gathered_[d.instance]);
  meshes_.uploadInstances(upload_.data(), upload_.size());
}

void ScenePass::dropOccluded(const FrameView& view, int width, int height) {
  occlusion_.reset(width, height, view.viewProjection, view.eye);
  const auto modelOf = [this](std::uint32_t instance) {
    Mat4 model;
    std::memcpy(model.m, gathered_[instance].model, sizeof model.m);
    return model;
  };
  const float half = meshes_.halfSize(MeshKind::Box).x;
  for (const std::uint32_t i : occluders_) occlusion_.addBox(modelOf(i), half);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < opaque_.size(); ++i) {
    const Draw& d = opaque_[i];
    if (occlusion_.hides(modelOf(d.instance), meshes_.halfSize(kindOf(d.key)))) continue;
    opaque_[kept++] = d;
  }
  stats_.occluded = static_cast<int>(opaque_.size() - kept);
  stats_.drawn -= stats_.occluded;
  opaque_.resize(kept);
}

void ScenePass::noteStillness(const MeshRenderer& r) {
  MeshRenderer::ShadowNote& note = r.shadowNote;
  const std::uint32_t version = r.transform().version();
  if (note.version != version) {
    note.version = version;
    note.stillFrames = 0;
  } else if (note.stillFrames < kStillFrames) {
    ++note.stillFrames;
  }
}

bool ScenePass::inKeptMap(const MeshRenderer::ShadowNote& note, MeshKind kind) const {
  return note.map == keptNumber_ && note.mapVersion == note.version && note.mapKind == kind;
}

void ScenePass::splitCasters(const Sun& sun, const KeptTally& tally) {
  keptCasters_.clear();
  // Drawn again when its box moved, when a part in it moved, changed or went, or when what
  // stands still outside it grew to a good share of what it holds.
  keptRedraw_ = sun.shadows && (keptNumber_ == 0 || keptMapBox_ != sun.box ||
                                tally.seen != keptCount_ || tally.stillOutside * 4 > keptCount_);
  if (keptRedraw_) {
    keptNumber_ = nextKeptNumber();
    keptMapBox_ = sun.box;
    keptCount_ = 0;
  }
  std::size_t moving = 0;
  for (std::size_t i = 0; i < casters_.size(); ++i) {
    MeshRenderer::ShadowNote& note = casterRenderers_[i]->shadowNote;
    if (keptRedraw_ && note.stillFrames >= kStillFrames) {
      note.map = keptNumber_;
      note.mapVersion = note.version;
      note.mapKind = kindOf(casters_[i].key);
      keptCasters_.push_back(casters_[i]);
      ++keptCount_;
    } else if (keptRedraw_ || note.map != keptNumber_) {
      casters_[moving] = casters_[i];
      casterSpheres_[moving++] = casterSpheres_[i];
    }
  }
  casters_.resize(moving);
}

void ScenePass::keepCastersShadowingSight(const Frustum& sight, const Sun& sun, float lowest) {
  // A shadow runs along the sun's rays from its caster, and falls only on what lies above the
  // lowest part in sight: it reaches the picture only if that stretch of ray crosses the view.
  // Where those drawn over the kept map's copy cast into it is noted, to be mended next time.
  moverCells_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < casters_.size(); ++i) {
    const Vec4& s = casterSpheres_[i];
    const Vec3 centre{s.x, s.y, s.z};
    const float drop = centre.y + s.w - lowest;
    float length = sun.depth;
    if (sun.towards.y > 0.01f) length = std::clamp(drop / sun.towards.y, 0.0f, sun.depth);
    if (!sight.seesCapsule(centre, centre - sun.towards * length, s.w)) continue;
    casters_[kept++] = casters_[i];
    const Vec4 inMap = sun.viewProjection * Vec4{centre.x, centre.y, centre.z, 1};
    moverCells_.mark({inMap.x, inMap.y}, s.w / sun.half);
  }
  casters_.resize(kept);
}

void ScenePass::gatherLights(const DrawList& list, const Environment& env, const FrameView& view,
                             const Frustum& sight, int width, int height) {
  lightsInView_.clear();
  const float night = clamp01(env.nightLights);
  for (const PointLight* l : list.pointLights.items()) {
    const float strength = l->intensity * (l->atNight ? night : 1.0f);
    if (strength <= 0 || !(l->range > 0)) continue;
    const Vec3 p = l->transform().position();
    if (!sight.seesSphere(p, l->range)) continue;
    lightsInView_.emplace_back(distance(p, view.eye) - l->range, l);
  }
  const auto count = std::min<std::size_t>(lightsInView_.size(), kMaxLights);
  std::partial_sort(lightsInView_.begin(),
                    lightsInView_.begin() + static_cast<std::ptrdiff_t>(count), lightsInView_.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  lightCount_ = static_cast<int>(count);
  stats_.lights = lightCount_;
  lightTiles_.reset(width, height);
  for (std::size_t i = 0; i < count; ++i) {
    const PointLight& l = *lightsInView_[i].second;
    const float strength = l.intensity * (l.atNight ? night : 1.0f);
    const Vec3 p = l.transform().position(), axis = l.transform().forward();
    const bool spot = l.spotAngle > 0;
    const float outer = std::cos(std::min(l.spotAngle, 89.0f) * kDegToRad);
    const float inner = std::cos(std::min(l.spotAngle, 89.0f) * 0.7f * kDegToRad);
    // The cone's edge term, 0 at the outer cosine and 1 at the inner, as the shader reads it.
    const float width = std::max(inner - outer, 1e-6f);
    const float edgeScale = spot ? -1 / width : 0, edgeOffset = spot ? -outer / width : 1;
    float* at = &lightPosition_[i * 4];
    at[0] = p.x, at[1] = p.y, at[2] = p.z, at[3] = 1 / (l.range * l.range);
    float* color = &lightColor_[i * 4];
    color[0] = l.color.r * strength, color[1] = l.color.g * strength,
    color[2] = l.color.b * strength;
    color[3] = edgeOffset;
    float* direction = &lightDirection_[i * 4];
    direction[0] = axis.x, direction[1] = axis.y, direction[2] = axis.z, direction[3] = edgeScale;
    if (spot)
      lightTiles_.addCone(static_cast<int>(i), p, axis, l.range, l.spotAngle, view.viewProjection);
    else
      lightTiles_.addSphere(static_cast<int>(i), p, l.range, view.viewProjection);
  }
}

void ScenePass::uploadLightTiles() {
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, lightTileMap_);
  const int columns = lightTiles_.columns(), rows = lightTiles_.rows();
  if (columns != lightTileColumns_ || rows != lightTileRows_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32UI, columns, rows, 0, GL_RED_INTEGER, GL_UNSIGNED_INT,
                 lightTiles_.masks().data());
    lightTileColumns_ = columns, lightTileRows_ = rows;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, columns, rows, GL_RED_INTEGER, GL_UNSIGNED_INT,
                    lightTiles_.masks().data());
  }
}

void ScenePass::drawRuns(std::size_t begin, std::span<const Draw> draws, bool shaded) {
  std::size_t i = 0;
  while (i < draws.size()) {
    std::size_t j = i + 1;
    while (j < draws.size() && draws[j].key == draws[i].key) ++j;
    if (shaded) {
      if (!useMeshProgram(partFeatures(draws[i].key))) return;
      const TextureKind texture = textureOf(draws[i].key);
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, textures_.glow(texture));
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, textures_.texture(texture));
    }
    const MeshKind kind = kindOf(draws[i].key);
    const bool coarse = coarseOf(draws[i].key);
    meshes_.draw(kind, coarse, begin + i, j - i);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(meshes_.triangles(kind, coarse) * (j - i));
    i = j;
  }
}

void ScenePass::drawCasters(const Sun& sun, std::size_t first, std::span<const Draw> casters) {
  shadow_.use();
  setMatrix(shadowLightViewProjAt_, sun.viewProjection);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  // A closed convex shape is nearest the sun on its faces towards the sun: drawn alone, they
  // leave the same depths at half the fill. A sheet casts from either side.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  const auto sheets = std::partition_point(
      casters.begin(), casters.end(), [](const Draw& d) { return (d.key & kOneSidedBit) == 0; });
  const auto closed = static_cast<std::size_t>(sheets - casters.begin());
  drawRuns(first, casters.first(closed), false);
  glDisable(GL_CULL_FACE);
  drawRuns(first + closed, casters.subspan(closed), false);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePass::makeKeptMap() {
  makeShadowMap(keptMap_, keptFramebuffer_, kShadowMapSize);
  depthCopy_.build("depth copy", shaders::kRectsVertex, shaders::kDepthCopyFragment);
  depthCopy_.use();
  glUniform1i(depthCopy_.uniform("uDepth"), kKeptTexelUnit);
  // Its texels as they are: a depth texture read without the comparison its own sampling does.
  glGenSamplers(1, &keptTexelSampler_);
  glSamplerParameteri(keptTexelSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(keptTexelSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(keptTexelSampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  glGenVertexArrays(1, &rectsVao_);
  glGenBuffers(1, &rectsBuffer_);
  glBindVertexArray(rectsVao_);
  glBindBuffer(GL_ARRAY_BUFFER, rectsBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
  glVertexAttribDivisor(0, 1);
  glBindVertexArray(0);
}

void ScenePass::restoreFromKept() {
  frameCells_.runs(cellRuns_);
  if (cellRuns_.empty()) return;
  streamArrayBuffer(rectsBuffer_, rectsCapacity_, cellRuns_.data(),
                    cellRuns_.size() * sizeof(Vec4));
  // Drawn rather than blitted: a blit of depth is a copy on this thread, which issues the
  // whole picture, while a draw is shaded by the rasteriser's threads.
  depthCopy_.use();
  glActiveTexture(GL_TEXTURE0 + kKeptTexelUnit);
  glBindTexture(GL_TEXTURE_2D, keptMap_);
  glBindSampler(kKeptTexelUnit, keptTexelSampler_);
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_ALWAYS);
  glBindVertexArray(rectsVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(cellRuns_.size()));
  glDepthFunc(GL_LESS);
  glActiveTexture(GL_TEXTURE0);
  ++stats_.drawCalls;
}

void ScenePass::drawShadows(const Sun& sun) {
  if (!sun.shadows) return;
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  const std::size_t first = opaque_.size() + seeThrough_.size();
  const bool overKept = keptCount_ > 0 && !casters_.empty();
  if (keptRedraw_ && keptCount_ > 0) {
    // Made at the first frame that keeps anything, which is never the start's.
    if (!keptMap_) makeKeptMap();
    glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer_);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(sun, first + casters_.size(), keptCasters_);
    frameCells_.fill();
  }
  if (keptCount_ == 0) {
    // Nothing has stood still long enough yet (a scene's first frames): the frame's map alone.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(sun, first, casters_);
    frameCells_.fill();
  } else if (overKept) {
    // What moves goes over a copy, so the kept map stays as it is for the next frame. The copy
    // is the frame's own map, mended from the kept one where moving parts cast last time.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    restoreFromKept();
    drawCasters(sun, first, casters_);
    std::swap(frameCells_, moverCells_);
  }
  // The kept map as it is where nothing moving casts; else the frame's own.
  sampledShadowMap_ = keptCount_ > 0 && !overKept ? keptMap_ : shadowMap_;
}

void ScenePass::drawSky(const Environment& env, const FrameView& view, const Sun& sun,
                        Vec3 horizon) {
  sky_.use();
  setMatrix(skyAt_.inverseViewProj, view.viewProjection.inverse());
  setVec3(skyAt_.eye, view.eye);
  setColor(skyAt_.skyColor, env.skyColor);
  setVec3(skyAt_.horizonColor, horizon);
  setVec3(skyAt_.sunDirection, sun.towards);
  setVec3(skyAt_.sunColor, sun.color);
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  ++stats_.drawCalls;
}

int ScenePass::partFeatures(std::uint32_t key) const {
  int features = frameFeatures_;
  if (key & kUnlitBit) features &= ~kLights;
  if (key & kNoWindowsBit) features &= ~kWindows;
  return features;
}

bool ScenePass::useMeshProgram(int features) {
  MeshProgram& program = meshProgram(features);
  if (!program.program) return false;
  program.program.use();
  if (program.frame == frame_) return true;
  // A program's uniforms stay with it: each is told the frame's once.
  program.frame = frame_;
  const FrameUniforms& u = frameUniforms_;
  const MeshUniforms& at = program.at;
  setMatrix(at.viewProj, u.view->viewProjection);
  setMatrix(at.lightViewProj, u.sun->viewProjection);
  glUniform1f(at.shadowTexel, 1.0f / kShadowMapSize);
  glUniform1f(at.shadowStrength, u.sun->strength);
  setVec3(at.sunDirection, u.sun->towards);
  setVec3(at.sunColor, u.sun->color);
  setColor(at.ambientSky, u.env->ambientSky, u.env->ambientIntensity);
  setColor(at.ambientGround, u.env->ambientGround, u.env->ambientIntensity);
  setVec3(at.eye, u.view->eye);
  setColor(at.fogColor, u.env->fogColor);
  glUniform3f(at.fog, u.env->fogStart, u.env->fogEnd, u.env->fog ? 1.0f : 0.0f);
  glUniform1f(at.wet, clamp01(u.env->wetness));
  glUniform1f(at.nightLights, clamp01(u.env->nightLights));
  glUniform1i(at.lightCount, lightCount_);
  glUniform4fv(at.lightPosition, lightCount_, lightPosition_.data());
  glUniform4fv(at.lightColor, lightCount_, lightColor_.data());
  glUniform4fv(at.lightDirection, lightCount_, lightDirection_.data());
  return true;
}

void ScenePass::drawMeshes(const Environment& env, const FrameView& view, const Sun& sun,
                           Vec3 horizon) {
  frameFeatures_ = (sun.shadows ? kShadows : 0) | (lightCount_ > 0 ? kLights : 0) |
                   (env.nightLights > 0 ? kWindows : 0) | (env.wetness > 0 ? kWet : 0);
  ++frame_;
  frameUniforms_ = {&env, &view, &sun};
  if (frameFeatures_ & kLights) uploadLightTiles();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sampledShadowMap_);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view keeps +X on the right of +Z, a mirror: outward faces turn clockwise on screen.
  glFrontFace(GL_CW);
  drawRuns(0, opaque_, true);
  // The sky fills only what the solids left open, so it is shaded once where it shows.
  drawSky(env, view, sun, horizon);
  if (!seeThrough_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawRuns(opaque_.size(), seeThrough_, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
}

void ScenePass::drawFlares(const DrawList& list, const FrameView& view, float night) {
  flareData_.clear();
  for (const LensFlare* f : list.flares.items()) {
    const Vec3 p = f->transform().position();
    const float b = std::max(f->brightness, 0.0f) * (f->atNight ? clamp01(night) : 1.0f);
    if (b <= 0 || f->size <= 0) continue;
    flareData_.insert(flareData_.end(), {p.x, p.y, p.z, f->size * std::sqrt(b), f->color.r * b,
                                         f->color.g * b, f->color.b * b, std::min(b, 1.0f)});
  }
  const auto count = flareData_.size() / 8;
  stats_.flares = static_cast<int>(count);
  if (count == 0) return;
  streamArrayBuffer(flareBuffer_, flareCapacity_, flareData_.data(),
                    flareData_.size() * sizeof(float));
  flare_.use();
  setMatrix(flareViewAt_, view.view);
  setMatrix(flareProjectionAt_, view.projection);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glBindVertexArray(flareVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void ScenePass::draw(const DrawList& list, const Camera& camera, GLuint framebuffer, int width,
                     int height, double seconds) {
  stats_ = {};
  if (!ready() || width <= 0 || height <= 0) return;
  const FrameView view =
      FrameView::of(camera, static_cast<float>(width) / static_cast<float>(height));
  const Sun sun = sunOf(list, view, camera.farClip);
  const Environment env = list.environment();
  gatherLights(list, env, view, Frustum::of(view.viewProjection), width, height);
  gather(list, env, view, sun, width, height);
  drawShadows(sun);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  const Color clear = camera.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Fog melts into the horizon: the sky takes the fog colour there, else the clear colour.
  const Color horizon = env.fog ? env.fogColor : clear;
  drawMeshes(env, view, sun, {horizon.r, horizon.g, horizon.b});
  drawFlares(list, view, env.nightLights);
  // Rain takes the light of the sky it falls from.
  const Color sky = env.fogColor;
  stats_.drawCalls += rain_.draw(view, env.rain, seconds,
                                 {0.35f + 0.6f * sky.r, 0.35f + 0.6f * sky.g, 0.4f + 0.6f * sky.b});
  glBindVertexArray(0);
}

}  // namespace cb::gl
