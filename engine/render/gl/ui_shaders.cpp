/*
 * Holds the widgets' GLSL as two strings that UiPass::program() compiles for each variant, after a
 * header whose defines choose the group and FILL. The vertex stage places quads given in screen
 * pixels. The fragment stage first drops pixels outside a partial fill, then finds coverage:
 * glyphs and sprites read a distance field, glows use a falling curve, and the other shapes
 * compute a distance in pixels, negative inside. Without softness, coverage is 0.5 minus that
 * distance, clamped to 0..1: half at the edge, full from half a pixel within. It multiplies the
 * colour's alpha, which draw() blends by.
 */
#include "engine/render/gl/shaders.hpp"

namespace cb::gl::shaders {

// The attribute locations must agree with the offsets and sizes in UiPass's constructor. Pixels
// count down from the top left while clip space has y up, so y is turned over: with a uScreen of
// 1920 by 1080, (480, 270) becomes x = 480 / 1920 * 2 - 1 = -0.5 and y = 1 - 270 / 1080 * 2 = 0.5.
// w is 1, so vLocal and vUv run evenly across each triangle. Size, colour, shape and fill are the
// same at a quad's vertices, so they arrive constant; the kind travels as a float and is rounded
// with + 0.5 before it is compared.
const std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // screen pixels, top-left origin
layout(location = 1) in vec2 aLocal;     // 0..1 across the shape, y up
layout(location = 2) in vec2 aSize;      // shape size in pixels
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;     // kind, corner radius, softness, lip height
layout(location = 5) in vec4 aFill;      // method, amount, origin, clockwise
layout(location = 6) in vec2 aUv;        // in the glyph or sprite texture
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vSize;
out vec4 vColor;
out vec4 vShape;
out vec4 vFill;
out vec2 vUv;
void main() {
  vLocal = aLocal;
  vSize = aSize;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
  vUv = aUv;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Kinds 0 to 8 follow cb::FrameShape; 100 is a glyph, 101 a drop shadow, 102 a sprite layer,
// 103 a glyph's soft shadow, 104 a picture in a rounded frame.
const std::string_view kUiFragment = R"(
in vec2 vLocal;
in vec2 vSize;
in vec4 vColor;
in vec4 vShape;
in vec4 vFill;
in vec2 vUv;
uniform sampler2D uGlyphs;
uniform sampler2D uSprites;
uniform sampler2D uPicture;
layout(location = 0) out vec4 outColor;

float box(vec2 p, vec2 b) {
  vec2 q = abs(p) - b;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
float roundBox(vec2 p, vec2 b, float r) { return box(p, b - vec2(r)) - r; }
float ellipse(vec2 p, vec2 b) { return (length(p / b) - 1.0) * min(b.x, b.y); }

bool filled(vec2 uv) {
  int method = int(vFill.x + 0.5);
  float amount = vFill.y;
  int origin = int(vFill.z + 0.5);
  if (method == 0 || amount >= 1.0) return true;
  if (amount <= 0.0) return false;
  if (method == 1) return origin == 0 ? uv.x <= amount : uv.x >= 1.0 - amount;
  if (method == 2) return origin == 0 ? uv.y <= amount : uv.y >= 1.0 - amount;
  vec2 v = uv - 0.5;
  float a = degrees(atan(v.y, v.x));
  float start = origin == 0 ? -90.0 : (origin == 1 ? 0.0 : (origin == 2 ? 90.0 : 180.0));
  float sweep = vFill.w > 0.5 ? start - a : a - start;
  return mod(sweep + 720.0, 360.0) / 360.0 <= amount;
}

// A distance field's edge: 0.5 in the texture, a pixel wide on screen.
float edge(float d) {
  float w = max(fwidth(d) * 0.7, 0.002);
  return smoothstep(0.5 - w, 0.5 + w, d);
}

// A button's face: lighter at the top, over a darker lip along its lower edge.
vec3 buttonShade(int kind, vec2 p, vec2 b, float radius) {
  float lip = vShape.w;
  vec2 faceHalf = vec2(b.x, b.y - lip * 0.5);
  vec2 q = p - vec2(0.0, lip * 0.5);
  float face = kind == 3 ? roundBox(q, faceHalf, radius) : ellipse(q, faceHalf);
  float onFace = clamp(0.5 - face, 0.0, 1.0);
  float height = clamp((q.y + faceHalf.y) / (2.0 * faceHalf.y), 0.0, 1.0);
  vec3 top = vColor.rgb * mix(0.9, 1.12, height);
  float gloss = smoothstep(-3.5, -1.5, face) * (1.0 - smoothstep(-1.5, 0.0, face)) *
                smoothstep(0.75, 0.95, height);
  top = mix(top, vec3(1.0), gloss * 0.35);
  return mix(vColor.rgb * 0.7, min(top, vec3(1.0)), onFace);
}

// Built for one group of quads (GLYPHS, SPRITES, GLOW, BUTTONS, PICTURES or FRAMES), with
// FILL where a fill hides part of them: a software rasteriser pays for every branch of a
// shader at every pixel, so each run of quads carries only its own.
void main() {
#ifdef FILL
  if (!filled(vLocal)) discard;
#endif
#if defined(GLYPHS)
  float t = texture(uGlyphs, vUv).r;
  float a = int(vShape.x + 0.5) == 103 ? smoothstep(0.28, 0.55, t) : edge(t);
  outColor = vec4(vColor.rgb, vColor.a * a);
#elif defined(SPRITES)
  float a = edge(texture(uSprites, vUv).r);
  if (a <= 0.0) discard;
  outColor = vec4(vColor.rgb, vColor.a * a);
#else
  vec2 b = vSize * 0.5;
  vec2 p = (vLocal - 0.5) * vSize;
  float m = min(b.x, b.y);
  float radius = min(vShape.y, m);
#if defined(GLOW)
  float r2 = dot(p / b, p / b);
  float g = exp(-r2 * 2.5) * (1.0 - smoothstep(0.6, 1.0, r2));
  outColor = vec4(vColor.rgb, vColor.a * g);
#else
  int kind = int(vShape.x + 0.5);
#if defined(BUTTONS)
  float d = kind == 5 ? ellipse(p, b) : roundBox(p, b, radius);
#elif defined(PICTURES)
  float d = roundBox(p, b, radius);
#else
  float d;
  if (kind == 0) d = box(p, b);
  else if (kind == 101) d = roundBox(p, b - vec2(vShape.z), radius);
  else if (kind == 6) d = ellipse(p, b);
  else if (kind == 7) d = abs(ellipse(p, b) + m * 0.12) - m * 0.12;
  else d = roundBox(p, b, radius);
#endif
  float soft = max(vShape.z, 0.0);
  float alpha = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d, 0.0, 1.0);
  if (alpha <= 0.0) discard;
#if defined(BUTTONS)
  vec3 rgb = buttonShade(kind, p, b, radius);
#elif defined(PICTURES)
  vec3 rgb = texture(uPicture, vUv).rgb * vColor.rgb;
#else
  vec3 rgb = vColor.rgb;
#endif
  outColor = vec4(rgb, vColor.a * alpha);
#endif
#endif
}
)";

}  // namespace cb::gl::shaders
