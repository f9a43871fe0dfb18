/*
 * Turns the object's transform and the lens fields into view and projection matrices, and chains
 * both to place world points on the screen. Enabling signs the camera in to the world's DrawList,
 * which findMain then asks for the main camera.
 */
#include "engine/render/components/camera.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/draw_list.hpp"

namespace cb {

Mat4 viewFrom(Vec3 position, Quat rotation) {
  // Rows: right, up and backward, so forward maps to -Z. Keeping +X on the right of a view
  // along +Z mirrors the numbers' right-handed sense; the drawing culls accordingly.
  const Vec3 r = rotation * Vec3::right(), u = rotation * Vec3::up(),
             b = -(rotation * Vec3::forward());
  Mat4 v;
  const Vec3 rows[3] = {r, u, b};
  // Each axis fills a row of column-major storage, and the last column moves the eye to the
  // origin. An unrotated eye at z = -10 sees the world origin at eye z = -10, in front of it.
  for (int i = 0; i < 3; ++i) {
    v.m[0 + i] = rows[i].x;
    v.m[4 + i] = rows[i].y;
    v.m[8 + i] = rows[i].z;
    v.m[12 + i] = -dot(rows[i], position);
  }
  return v;
}

bool Camera::isMain() const { return main || object().compareTag("MainCamera"); }

Camera* Camera::findMain(World& world) {
  const DrawList* list = world.findService<DrawList>();
  return list ? list->mainCamera() : nullptr;
}

Mat4 Camera::viewMatrix() const { return viewFrom(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix(float aspect) const {
  const float n = std::max(nearClip, 0.001f);
  // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives far 0.6.
  const float f = std::max(farClip, n * 2);
  return Mat4::perspective(std::clamp(fieldOfView, 1.0f, 179.0f), aspect > 0 ? aspect : 1, n, f);
}

std::optional<Vec3> Camera::worldToScreenPoint(Vec3 worldPoint, Vec2 screenSize) const {
  const Vec3 eye = viewMatrix().transformPoint(worldPoint);
  // Points level with the eye are refused too, which keeps the divide by w below away from zero.
  if (eye.z >= 0) return std::nullopt;
  const Vec4 clip = projectionMatrix(screenSize.x / screenSize.y) * Vec4{eye.x, eye.y, eye.z, 1};
  const float nx = clip.x / clip.w, ny = clip.y / clip.w;
  // Y is flipped for the top-left origin: ny = 1 lands on row 0, ny = -1 on screenSize.y.
  return Vec3{(nx * 0.5f + 0.5f) * screenSize.x, (0.5f - ny * 0.5f) * screenSize.y, -eye.z};
}

void Camera::onEnable() { world().service<DrawList>().cameras.add(this); }

void Camera::onDisable() {
  if (DrawList* list = world().findService<DrawList>()) list->cameras.remove(this);
}

CB_REGISTER(Camera) {
  CB_FIELD(c, fieldOfView);
  CB_FIELD(c, nearClip);
  CB_FIELD(c, farClip);
  CB_FIELD(c, clearColor);
  CB_FIELD(c, main);
  CB_FIELD(c, depth);
}

}  // namespace cb
