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
layout(location = 9) in vec2 iParams;       // emission, world uv
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vEmission;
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
  vEmission = iParams.x;
  vShadow = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

const std::string_view kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vEmission;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;     // 0: no shadows
uniform float uShadowStrength;
uniform vec3 uSunDirection;     // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;              // start, end, on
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

void main() {
  vec4 texel = texture(uTexture, vUv);
  vec3 base = texel.rgb * mix(vec3(1.0), vColor.rgb, texel.a);
  vec3 n = normalize(vNormal);
  float facing = dot(n, uSunDirection);
  float lit = max(facing, 0.0);
  if (lit > 0.0) lit *= mix(1.0, sunVisible(1.0 - facing), uShadowStrength);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = mix(base * (ambient + uSunColor * lit), base, clamp(vEmission, 0.0, 1.0));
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

}  // namespace cb::gl::shaders
