#include "platform/camera.h"

#include <cmath>

#include "platform/world.h"

namespace {

float FocalLength(float fieldOfView) {
    return 1.0f / std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f);
}

}  // namespace

float Camera::Aspect() const {
    const World& world = GetWorld();
    return world.ScreenHeight() > 0.0f ? world.ScreenWidth() / world.ScreenHeight() : 1.0f;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& newWorld) const {
    const GameObject& object = Object();
    const Vec3 local = object.Rotation().Inverse() * (newWorld - object.Position());
    const float focal = FocalLength(fieldOfView);
    // A point level with the camera has no projection; keep it finite.
    const float depth = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    const float ndcX = local.x * focal / Aspect() / depth;
    const float ndcY = local.y * focal / depth;
    const World& world = GetWorld();
    return {(ndcX + 1.0f) * 0.5f * world.ScreenWidth(), (ndcY + 1.0f) * 0.5f * world.ScreenHeight(), local.z};
}

Ray Camera::ScreenPointToRay(const Vec3& newScreen) const {
    const World& world = GetWorld();
    const float ndcX = world.ScreenWidth() > 0.0f ? 2.0f * newScreen.x / world.ScreenWidth() - 1.0f : 0.0f;
    const float ndcY = world.ScreenHeight() > 0.0f ? 2.0f * newScreen.y / world.ScreenHeight() - 1.0f : 0.0f;
    const float focal = FocalLength(fieldOfView);
    const Vec3 local{ndcX * Aspect() / focal, ndcY / focal, 1.0f};
    const GameObject& object = Object();
    return {object.Position(), (object.Rotation() * local).Normalized()};
}

void Camera::ProjectionMatrix(float newOut[16]) const {
    const float focal = FocalLength(fieldOfView);
    for (int i = 0; i < 16; ++i) newOut[i] = 0.0f;
    newOut[0] = focal / Aspect();
    newOut[5] = focal;
    newOut[10] = (farClip + nearClip) / (nearClip - farClip);
    newOut[11] = -1.0f;
    newOut[14] = 2.0f * farClip * nearClip / (nearClip - farClip);
}

void Camera::ViewMatrix(float newOut[16]) const {
    const GameObject& object = Object();
    const Quat inverse = object.Rotation().Inverse();
    const Vec3 position = object.Position();
    // Columns of the inverse rotation, then the z flip from our +z forward to OpenGL's -z forward.
    const Vec3 x = inverse * Vec3::Right();
    const Vec3 y = inverse * Vec3::Up();
    const Vec3 z = inverse * Vec3::Forward();
    const Vec3 t = inverse * (-position);
    const float flip[3] = {1.0f, 1.0f, -1.0f};
    const Vec3 columns[4] = {x, y, z, t};
    for (int c = 0; c < 4; ++c) {
        newOut[c * 4 + 0] = columns[c].x * flip[0];
        newOut[c * 4 + 1] = columns[c].y * flip[1];
        newOut[c * 4 + 2] = columns[c].z * flip[2];
        newOut[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
    }
}
