/*
 * Supplies the GLSL text for the scene's drawing. The mesh vertex stage places each instance and
 * works out its face's lighting, which the mesh fragment stage combines with shadow, point lights,
 * wetness and fog. The shadow pair writes the depths that the mesh fragment stage compares
 * against, and the rectangle and depth-copy pair moves such depths from one map to another. Sky,
 * flare and rain are pairs of their own. The texts carry no #version line and use LIGHT_TILE
 * undefined, so both must be put in front before compiling, and both mesh stages need the same
 * feature defines.
 */
#include "engine/render/gl/shaders.hpp"

namespace cb::gl::shaders {

// Built with any of SHADOWS (the sun's shadow map), LIGHTS (point lights), WINDOWS (lit rooms)
// and WET (a mirroring ground) defined, so a part pays only for what it shows: a software
// rasteriser runs both sides of every branch. Normals, sun and ambient light are a face's own
// (the meshes are flat shaded): worked out once per corner.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;  // tiling xy, offset zw
layout(location = 9) in vec4 iParams;  // emission, world uv + 2 × lights, lit windows, seed
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uEye;
uniform vec3 uFog;  // start, end, on
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vWorld;
out vec2 vUv;
out float vFog;
out vec3 vShadow;
flat out vec4 vColor;
flat out vec3 vParams;  // emission, lit windows, window seed
flat out int vLights;   // a bit for each of the picture's lights that reaches this part
flat out vec3 vNormal;
flat out vec3 vAmbient;
flat out vec4 vSun;     // the sun's light on the face, and how steeply it falls

// Texture coordinates in metres on the face's main plane, unmirrored as seen from outside.
vec2 planarUv(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.x > a.y && a.x > a.z) return vec2(n.x > 0.0 ? p.z : -p.z, p.y);
  if (a.y >= a.z) return vec2(p.x, n.y > 0.0 ? p.z : -p.z);
  return vec2(n.z > 0.0 ? -p.x : p.x, p.y);
}

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  // For rotation × scale the inverse transpose is the matrix divided by the squared scales.
  vec3 n = normalize(m * (aNormal / scale2));
  int bits = int(iParams.y + 0.5);
  vec2 uv = (bits & 1) != 0 ? planarUv(aPosition * sqrt(scale2), aNormal) : aUv;
  vUv = uv * iUvTransform.xy + iUvTransform.zw;
  vLights = bits >> 1;
  vWorld = world.xyz;
  // Fog changes slowly across a face: worked out at its corners, not at every pixel.
  vFog = uFog.z * clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  vColor = iColor;
  vParams = vec3(iParams.x, iParams.z, iParams.w);
  vNormal = n;
  vAmbient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float facing = dot(n, uSunDirection);
  vSun = vec4(uSunColor * max(facing, 0.0), 1.0 - facing);
#ifdef SHADOWS
  // The sun's view is orthographic: w stays 1.
  vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;
#else
  vShadow = vec3(0.0);
#endif
  gl_Position = uViewProj * world;
}
)";

// An iParams.y of 11 arrives as vLights 5: lights 0 and 2. A light must be in both this mask and
// the pixel's tile to be tested. Its falloff is squared: at half the range, 1 - 0.25 = 0.75 gives
// 0.5625. The shadow bias grows from one uShadowTexel facing the sun to three at grazing. The
// texture's alpha masks the tint and never reaches the output, whose alpha is the instance's.
// Window share 0.3 lights about three cells in ten, one per whole unit of vUv. Fog is mixed last
// so that reflections and windows fade too. The arrays' 8 matches ScenePass::kMaxLights.
const std::string_view kMeshFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in float vFog;
in vec3 vShadow;
flat in vec4 vColor;
flat in vec3 vParams;
flat in int vLights;
flat in vec3 vNormal;
flat in vec3 vAmbient;
flat in vec4 vSun;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uGlow;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uWet;
uniform float uNightLights;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // xyz, 1 / range²
// The cone's edge term is w of the colour plus w of the axis times the cosine to the axis, from
// the light: 0 at the cone's edge, 1 where it is at full strength. All round: 1 and 0.
uniform vec4 uLightColor[8];      // rgb, the edge term's offset
uniform vec4 uLightDirection[8];  // the cone's axis, the edge term's scale
uniform usampler2D uLightTiles;   // per tile of LIGHT_TILE pixels: a bit per light reaching it
layout(location = 0) out vec4 outColor;

#ifdef SHADOWS
float sunVisible(float slope) {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One look, filtered over the four nearest texels by the sampler.
  return texture(uShadowMap, vec3(p.xy, p.z - uShadowTexel * (1.0 + 2.0 * slope)));
}
#endif

#ifdef WET
// The reflection of a light on a wet road, drawn out towards the eye as on rippled water.
float streak(vec3 reflected, vec3 toLight, vec3 along, vec3 across) {
  vec3 d = reflected - toLight;
  float a = dot(d, across), b = dot(d, along);
  return exp(-(a * a * 260.0 + b * b * 5.0));
}
#endif

#ifdef WINDOWS
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
#endif

void main() {
  vec4 texel = texture(uTexture, vUv);
  vec3 base = texel.rgb * mix(vec3(1.0), vColor.rgb, texel.a);
  vec3 sun = vSun.rgb;
#ifdef SHADOWS
  if (sun.r + sun.g + sun.b > 0.0) sun *= mix(1.0, sunVisible(vSun.a), uShadowStrength);
#endif
  vec3 light = vAmbient + sun;
  vec3 shine = vec3(0.0);
  vec3 n = vNormal;
#ifdef WET
  float wet = uWet * smoothstep(0.7, 0.95, n.y);
  base *= 1.0 - 0.45 * wet;
  vec3 toEye = normalize(uEye - vWorld);
  vec3 reflected = reflect(-toEye, n);
  vec3 along = normalize(vec3(toEye.x, 0.0, toEye.z) + vec3(0.0, 0.0, 1e-4));
  vec3 across = cross(n, along);
  // The sky in the wet, stronger at a glancing look, and the sun's streak.
  float glance = 1.0 - max(dot(n, toEye), 0.0);
  glance *= glance;
  shine += (uFogColor * (0.06 + 0.45 * glance * glance) +
            sun * streak(reflected, uSunDirection, along, across)) * wet;
#endif
#ifdef LIGHTS
  // The lights that reach this pixel first, cheaply; then only those are shaded, and a run of
  // pixels that no light reaches shades none.
  int candidates = vLights & int(texelFetch(uLightTiles, ivec2(gl_FragCoord.xy) / LIGHT_TILE, 0).r);
  int reaching = 0;
  for (int i = 0; i < uLightCount; ++i) {
    // Nearer lights come first: where none of the rest may reach, the loop ends.
    if ((candidates >> i) == 0) break;
    vec3 d = uLightPosition[i].xyz - vWorld;
    float d2 = dot(d, d);
    // Inside the cone where the edge term is positive, here times the distance.
    float edge = uLightColor[i].w * sqrt(d2) + uLightDirection[i].w * dot(d, uLightDirection[i].xyz);
    if ((candidates & (1 << i)) != 0 && d2 * uLightPosition[i].w < 1.0 && edge > 0.0)
      reaching |= 1 << i;
  }
  while (reaching != 0) {
    // The lowest bit's index, read off its exponent as a float: exact, and cheaper than log2.
    int lowest = reaching & -reaching;
    reaching ^= lowest;
    int i = (floatBitsToInt(float(lowest)) >> 23) - 127;
    vec3 l = uLightPosition[i].xyz - vWorld;
    float d2 = dot(l, l);
    float fall = 1.0 - d2 * uLightPosition[i].w;
    float r = inversesqrt(max(d2, 1e-6));
    float t = clamp(uLightColor[i].w + uLightDirection[i].w * dot(l, uLightDirection[i].xyz) * r,
                    0.0, 1.0);
    vec3 c = uLightColor[i].rgb * (fall * fall * t * t * (3.0 - 2.0 * t));
    l *= r;
    light += c * max(dot(n, l), 0.0);
#ifdef WET
    shine += c * streak(reflected, l, along, across) * (wet * 1.5);
#endif
  }
#endif
  vec3 color = mix(base * light, base, clamp(vParams.x, 0.0, 1.0)) + shine;
#ifdef WINDOWS
  // Lit rooms behind the glass: some windows of each building, chosen by place.
  float on = step(hash(floor(vUv) + vParams.z * 97.0), vParams.y);
  color += vec3(1.0, 0.76, 0.42) * (0.95 * texture(uGlow, vUv).r * on * uNightLights);
#endif
  outColor = vec4(mix(color, uFogColor, vFog), vColor.a);
}
)";

// Takes position and model matrix at the same locations as kMeshVertex, so one vertex layout can
// serve both. The matrix must be the one the mesh program gets as uLightViewProj, since vShadow is
// this same position moved from -1..1 to 0..1; with different matrices the shadows would slide off
// their casters. No bias is added here: the mesh fragment stage applies it when it reads the map.
const std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// The useful result is the depth that rasterising writes by itself; the colour is a constant and
// carries nothing. No texture is read, so a caster shadows with its whole shape, whatever its
// texture's alpha.
const std::string_view kShadowFragment = R"(
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

// Makes one triangle from the vertex number alone, with no buffers: vertices 0, 1 and 2 land at
// (-1,-1), (3,-1) and (-1,3), which covers the screen without a diagonal seam. Setting z equal to
// w puts the sky at depth 1, the far plane, so solids drawn before it hide it. Over a depth buffer
// cleared to 1 the depth test has to accept equal values, or no sky would appear.
const std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Finds the view ray by taking the pixel's point on the far plane back to the world, dividing by w
// and subtracting the eye, so uEye must belong to the same camera as the matrix. The square root
// hurries the blend: at dir.y = 0.25 the colour is already halfway to uSkyColor. Below the horizon
// the clamp leaves plain uHorizonColor. The disc is full within about 1.6 degrees of the sun and
// gone by 2.3, which holds only if uSunDirection has unit length.
const std::string_view kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
layout(location = 0) out vec4 outColor;
void main() {
  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 color = mix(uHorizonColor, uSkyColor, sqrt(up));
  // The disc and a soft glow round it, by squaring rather than pow at every pixel.
  float sun = max(dot(dir, uSunDirection), 0.0);
  float s2 = sun * sun, s4 = s2 * s2, s12 = s4 * s4 * s4;
  color += uSunColor * (smoothstep(0.9992, 0.9996, sun) * 1.5 + s12 * 0.12);
  outColor = vec4(color, 1.0);
}
)";

// Draws one rectangle per instance as a strip of four vertices, numbered (0,0), (1,0), (0,1),
// (1,1). iRect is already in clip space, from -1 to 1: on a map 1536 texels wide, texels 0 to 768
// become x from -1 to 0. The z of 0 is only a placeholder, since kDepthCopyFragment replaces the
// depth.
const std::string_view kRectsVertex = R"(
layout(location = 0) in vec4 iRect;  // x0, y0, x1, y1
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  gl_Position = vec4(mix(iRect.xy, iRect.zw, corner), 0.0, 1.0);
}
)";

// Reads the texel at the pixel's own coordinates, unfiltered, so source and target must be the
// same size with the viewport at the origin. The source has to be read with depth comparison off,
// because a plain sampler2D gives undefined values otherwise. Depth is written only while the
// depth test is enabled, and the test must pass for farther values too if old depths are to be
// replaced.
const std::string_view kDepthCopyFragment = R"(
// highp: a depth read at a phone's default sampler precision would lose its low bits.
uniform highp sampler2D uDepth;
void main() { gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r; }
)";

// The corners are added after the view transform and before projection, so the square faces the
// camera however it turns and still shrinks with distance. iPlace.w is the full width: a flare of
// size 2 reaches 1 to each side and moves 1 towards the eye.
const std::string_view kFlareVertex = R"(
layout(location = 0) in vec4 iPlace;   // world position, size
layout(location = 1) in vec4 iColor;   // colour times brightness
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec4 eye = uView * vec4(iPlace.xyz, 1.0);
  // Forward of the surface the light sits on, so that surface does not hide it.
  eye.z += iPlace.w * 0.5;
  eye.xy += corner * iPlace.w * 0.5;
  vCorner = corner;
  vColor = iColor;
  gl_Position = uProjection * eye;
}
)";

// vCorner runs from -1 to 1, so d2 is 0 at the centre and 1 at the middle of an edge, where the
// glow has dropped to about 0.01 and the square's outline does not show. The streak lies along the
// screen's horizontal and reaches zero at the sides. The core is white whatever the flare's
// colour, weighted by vColor.a. Alpha is 1 throughout, so this needs additive blending; ordinary
// alpha blending would paint dark squares.
const std::string_view kFlareFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() {
  float d2 = dot(vCorner, vCorner);
  float glow = exp(-d2 * 14.0) * 1.4 + exp(-d2 * 3.5) * 0.35;
  float streak = exp(-abs(vCorner.y) * 40.0) * max(1.0 - abs(vCorner.x), 0.0) * 0.6;
  float core = exp(-d2 * 60.0);
  vec3 color = vColor.rgb * (glow + streak) + vec3(core) * vColor.a;
  outColor = vec4(color, 1.0);
}
)";

// Keeps a fixed set of drops in a 24-unit box centred on the eye. With place.x = 2 and the eye at
// x = 100, the wrap puts the drop at 110; with the eye at 101 it is still at 110, and it jumps by
// a whole box only on leaving the range of 12 either side. The fourth fraction sets both speed, 8
// to 12 units a second, and length, so faster drops are longer. The 1e-3 keeps the cross product
// from being zero for a drop straight above or below the eye.
const std::string_view kRainVertex = R"(
layout(location = 0) in vec4 iDrop;  // place in the box (x, height, z), speed: fractions
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uTime;
out float vAlong;
const float kBox = 24.0;
void main() {
  // Wrapped in the world, so a drop keeps its place as the eye moves past it.
  vec3 place = vec3(iDrop.x, iDrop.y, iDrop.z) * kBox;
  place.y -= uTime * (8.0 + 4.0 * iDrop.w);
  vec3 drop = uEye + (fract((place - uEye) / kBox) - 0.5) * kBox;
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vec3 toEye = uEye - drop;
  vec3 side = normalize(cross(vec3(0.0, 1.0, 0.0), toEye + vec3(1e-3, 0.0, 0.0)));
  float length = 0.45 + 0.35 * iDrop.w;
  // Thicker further off, so distant drops still cover a pixel.
  float width = 0.01 + 0.0016 * sqrt(dot(toEye, toEye));
  vec3 p = drop + side * ((corner.x - 0.5) * width) + vec3(0.12, 1.0, 0.0) * (corner.y * length);
  vAlong = corner.y;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Opacity rises from 0 at the streak's lower end to 0.5 at its top, so blending by alpha is needed
// for the fade to show.
const std::string_view kRainFragment = R"(
in float vAlong;
uniform vec3 uTint;
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(uTint, 0.5 * vAlong); }
)";

}  // namespace cb::gl::shaders
