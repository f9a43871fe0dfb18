#include "engine/render/gl/shaders.hpp"

namespace cb::gl::shaders {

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
layout(location = 9) in vec4 iParams;       // emission, world uv, lit windows, window seed
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec3 vParams;  // emission, lit windows, window seed
out vec4 vShadow;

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
  vNormal = m * (aNormal / scale2);
  vec2 uv = iParams.y > 0.5 ? planarUv(aPosition * sqrt(scale2), aNormal) : aUv;
  vUv = uv * iUvTransform.xy + iUvTransform.zw;
  vWorld = world.xyz;
  vColor = iColor;
  vParams = vec3(iParams.x, iParams.z, iParams.w);
  vShadow = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

const std::string_view kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec3 vParams;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uGlow;
uniform float uShadowTexel;     // 0: no shadows
uniform float uShadowStrength;
uniform vec3 uSunDirection;     // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;              // start, end, on
uniform float uWet;
uniform float uNightLights;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // xyz, 1 / range²
uniform vec4 uLightColor[8];      // rgb, cosine of the cone's edge (-2: all round)
uniform vec4 uLightDirection[8];  // the cone's axis, cosine where it is at full strength
layout(location = 0) out vec4 outColor;

float sunVisible(float slope) {
  if (uShadowTexel <= 0.0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowTexel * (1.0 + 2.0 * slope);
  float sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 o = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * 1.5 * uShadowTexel;
    sum += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
  }
  return sum * 0.25;
}

// The reflection of a light on a wet road, drawn out towards the eye as on rippled water.
float streak(vec3 reflected, vec3 toLight, vec3 along, vec3 across) {
  vec3 d = reflected - toLight;
  float a = dot(d, across), b = dot(d, along);
  return exp(-(a * a * 260.0 + b * b * 5.0));
}

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
  vec4 texel = texture(uTexture, vUv);
  vec3 base = texel.rgb * mix(vec3(1.0), vColor.rgb, texel.a);
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  float wet = uWet * smoothstep(0.7, 0.95, n.y);
  base *= 1.0 - 0.45 * wet;
  float facing = dot(n, uSunDirection);
  float lit = max(facing, 0.0);
  if (lit > 0.0) lit *= mix(1.0, sunVisible(1.0 - facing), uShadowStrength);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * lit;
  vec3 shine = vec3(0.0);
  vec3 reflected = reflect(-toEye, n);
  vec3 along = normalize(vec3(toEye.x, 0.0, toEye.z) + vec3(0.0, 0.0, 1e-4));
  vec3 across = cross(n, along);
  if (wet > 0.0) {
    // The sky in the wet, stronger at a glancing look.
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
    shine += uFogColor * (0.06 + 0.45 * fresnel) * wet;
    shine += uSunColor * lit * streak(reflected, uSunDirection, along, across) * wet;
  }
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l = uLightPosition[i].xyz - vWorld;
    float d2 = dot(l, l);
    float fall = max(1.0 - d2 * uLightPosition[i].w, 0.0);
    l *= inversesqrt(max(d2, 1e-6));
    float cone = uLightColor[i].w < -1.5 ? 1.0
        : smoothstep(uLightColor[i].w, uLightDirection[i].w, dot(-l, uLightDirection[i].xyz));
    vec3 c = uLightColor[i].rgb * (fall * fall * cone);
    light += c * max(dot(n, l), 0.0);
    shine += c * streak(reflected, l, along, across) * wet * 1.5;
  }
  vec3 color = mix(base * light, base, clamp(vParams.x, 0.0, 1.0)) + shine;
  if (vParams.y > 0.0 && uNightLights > 0.0) {
    // Lit rooms behind the glass: some windows of each building, chosen by place.
    float on = step(hash(floor(vUv) + vParams.z * 97.0), vParams.y);
    color += vec3(1.0, 0.76, 0.42) * (0.95 * texture(uGlow, vUv).r * on * uNightLights);
  }
  float fog = uFog.z * clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  outColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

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

const std::string_view kShadowFragment = R"(
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

const std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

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
  vec3 color = mix(uHorizonColor, uSkyColor, pow(up, 0.55));
  float sun = max(dot(dir, uSunDirection), 0.0);
  color += uSunColor * (pow(sun, 900.0) * 1.5 + pow(sun, 12.0) * 0.12);
  outColor = vec4(color, 1.0);
}
)";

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

const std::string_view kRainFragment = R"(
in float vAlong;
uniform vec3 uTint;
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(uTint, 0.5 * vAlong); }
)";

}  // namespace cb::gl::shaders
