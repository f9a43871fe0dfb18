#include "engine/render/gl/shaders.hpp"

namespace cb::gl::shaders {

const std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // screen pixels, top-left origin
layout(location = 1) in vec2 aLocal;     // 0..1 across the shape (y up), or atlas uv
layout(location = 2) in vec2 aSize;      // shape size in pixels
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;     // kind, corner radius, softness, -
layout(location = 5) in vec4 aFill;      // method, amount, origin, clockwise
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vSize;
out vec4 vColor;
out vec4 vShape;
out vec4 vFill;
void main() {
  vLocal = aLocal;
  vSize = aSize;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shape kinds follow cb::SpriteShape; 100 is a glyph, 101 a drop shadow.
const std::string_view kUiFragment = R"(
in vec2 vLocal;
in vec2 vSize;
in vec4 vColor;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 outColor;

float box(vec2 p, vec2 b) {
  vec2 q = abs(p) - b;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
float roundBox(vec2 p, vec2 b, float r) { return box(p, b - vec2(r)) - r; }
float ellipse(vec2 p, vec2 b) { return (length(p / b) - 1.0) * min(b.x, b.y); }
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
// A triangle pointing along +x, filling a square of half size m.
float arrow(vec2 p, float m) {
  vec2 q = p / m;
  float d = max(-0.55 - q.x, abs(q.y) * 0.8 + q.x * 0.6 - 0.45);
  return d * m;
}
float star(vec2 p, float r) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = 0.42 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float shapeDistance(int kind, vec2 p, vec2 b, float radius) {
  float m = min(b.x, b.y);
  if (kind == 1 || kind == 2) return roundBox(p, b, min(radius, m));
  if (kind == 101) return roundBox(p, b - vec2(vShape.z), min(radius, m));
  if (kind == 3) return ellipse(p, b);
  if (kind == 4) return abs(ellipse(p, b) + m * 0.12) - m * 0.12;
  if (kind == 5) return arrow(p, m);
  if (kind == 6) return arrow(vec2(p.y, -p.x), m);
  if (kind == 7) return arrow(-p, m);
  if (kind == 8) return arrow(vec2(-p.y, p.x), m);
  if (kind == 9) return min(box(p - vec2(m * 0.3, 0.0), vec2(m * 0.14, m * 0.62)),
                            box(p + vec2(m * 0.3, 0.0), vec2(m * 0.14, m * 0.62)));
  if (kind == 10) {
    float rim = abs(length(p) - m * 0.8) - m * 0.13;
    float hub = length(p) - m * 0.24;
    float spokes = min(box(p, vec2(m * 0.7, m * 0.08)), box(p + vec2(0.0, m * 0.4), vec2(m * 0.08, m * 0.4)));
    return min(min(rim, hub), spokes);
  }
  if (kind == 11) return star(p, m * 0.95);
  if (kind == 12) return max(length(p) - m * 0.95, -(abs(length(p) - m * 0.7) - m * 0.05));
  if (kind == 13) {
    float body = roundBox(p, b, m * 0.3);
    float grooves = abs(mod(p.y + b.y * 0.2, b.y * 0.4) - b.y * 0.2) - b.y * 0.05;
    return max(body, -max(grooves, abs(p.x) - b.x * 0.6));
  }
  if (kind == 14) return min(segment(p, vec2(-0.6, 0.0) * m, vec2(-0.15, -0.5) * m),
                             segment(p, vec2(-0.15, -0.5) * m, vec2(0.65, 0.55) * m)) - m * 0.12;
  if (kind == 15) return min(segment(p, vec2(-0.6, -0.6) * m, vec2(0.6, 0.6) * m),
                             segment(p, vec2(-0.6, 0.6) * m, vec2(0.6, -0.6) * m)) - m * 0.12;
  if (kind == 17) {
    // A drop: a round base narrowing to a point at the top.
    vec2 c = vec2(0.0, -0.35 * m);
    float r = 0.55 * m, top = 0.95 * m;
    float base = length(p - c) - r;
    if (p.y <= c.y) return base;
    float t = clamp((p.y - c.y) / (top - c.y), 0.0, 1.0);
    float tip = p.y > top ? length(p - vec2(0.0, top)) : (abs(p.x) - r * (1.0 - t)) * 0.8;
    return min(base, tip);
  }
  if (kind == 18) {
    float body = roundBox(p - vec2(0.0, -0.3 * m), vec2(0.62, 0.45) * m, 0.1 * m);
    float shackle = max(abs(length(p - vec2(0.0, 0.2 * m)) - 0.38 * m) - 0.09 * m, 0.2 * m - p.y);
    return min(body, shackle);
  }
  return box(p, b);
}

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

void main() {
  int kind = int(vShape.x + 0.5);
  if (kind == 100) {
    float d = texture(uAtlas, vLocal).r;
    float w = max(fwidth(d) * 0.7, 0.002);
    outColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    return;
  }
  if (!filled(vLocal)) discard;
  vec2 b = vSize * 0.5;
  vec2 p = (vLocal - 0.5) * vSize;
  if (kind == 16) {
    float r2 = dot(p / b, p / b);
    float g = exp(-r2 * 2.5) * (1.0 - smoothstep(0.6, 1.0, r2));
    outColor = vec4(vColor.rgb, vColor.a * g);
    return;
  }
  float d = shapeDistance(kind, p, b, vShape.y);
  float soft = max(vShape.z, 0.0);
  float alpha = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d, 0.0, 1.0);
  if (alpha <= 0.0) discard;
  outColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace cb::gl::shaders
