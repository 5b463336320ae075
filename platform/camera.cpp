#include "platform/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace {

float FocalLength(float fieldOfView) {
    return 1.0f / std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f);
}

// The camera's offset across its view (along right or up) that puts every sphere inside [newLow, newHigh] of
// normalised device coordinates on one axis, at a distance; false when none does.
struct AxisFit {
    float low = -1e30f, high = 1e30f;
    void Add(float newAcross, float newRadius, float newScale, float newMin, float newMax) {
        // ndc = (across - offset) * scale, with the sphere's radius on both sides.
        low = std::max(low, newAcross + newRadius - newMax / newScale);
        high = std::min(high, newAcross - newRadius - newMin / newScale);
    }
    bool Fits() const { return low <= high; }
    float Middle() const { return (low + high) * 0.5f; }
};

}  // namespace

void Camera::FitView(const Rect& newRect) {
    if (fitSpheres.empty()) return;
    const World& world = GetWorld();
    const float width = world.ScreenWidth(), height = world.ScreenHeight();
    if (width <= 0.0f || height <= 0.0f) return;
    GameObject& object = Object();
    if (newRect == fittedRect && Aspect() == fittedAspect && fitSpheres.size() == fittedCount) return;
    fittedRect = newRect;
    fittedAspect = Aspect();
    fittedCount = fitSpheres.size();

    const float focal = FocalLength(fieldOfView);
    const float aspect = Aspect();
    const float margin = fitMargin * std::min(newRect.width, newRect.height);
    const float ndc[4] = {2.0f * (newRect.x + margin) / width - 1.0f,
                          2.0f * (newRect.x + newRect.width - margin) / width - 1.0f,
                          2.0f * (newRect.y + margin) / height - 1.0f,
                          2.0f * (newRect.y + newRect.height - margin) / height - 1.0f};
    // The spheres in the camera's axes, measured from their first one's centre.
    const Quat inverse = object.Rotation().Inverse();
    const Vec3 origin = fitSpheres.front().centre;
    std::vector<Vec3> local;
    local.reserve(fitSpheres.size());
    for (const FitSphere& each : fitSpheres) local.push_back(inverse * (each.centre - origin));

    auto fit = [&](float distance, AxisFit& across, AxisFit& up) {
        across = {};
        up = {};
        for (size_t i = 0; i < local.size(); ++i) {
            const float depth = local[i].z + distance;
            const float radius = fitSpheres[i].radius;
            if (depth - radius <= nearClip) return false;
            across.Add(local[i].x, radius, focal / aspect / depth, ndc[0], ndc[1]);
            up.Add(local[i].y, radius, focal / depth, ndc[2], ndc[3]);
        }
        return across.Fits() && up.Fits();
    };
    // Farther always fits better: find the nearest distance that fits by halving.
    float nearDistance = 0.0f, farDistance = 1000.0f;
    AxisFit across, up;
    if (!fit(farDistance, across, up)) return;  // a rect too small for any distance: stay put
    for (int step = 0; step < 40; ++step) {
        const float middle = (nearDistance + farDistance) * 0.5f;
        (fit(middle, across, up) ? farDistance : nearDistance) = middle;
    }
    fit(farDistance, across, up);
    const Quat rotation = object.Rotation();
    object.SetPosition(origin + rotation * Vec3{across.Middle(), up.Middle(), -farDistance});
}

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
