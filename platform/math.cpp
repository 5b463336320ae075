#include "platform/math.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace {

glm::vec3 ToGlm(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 FromGlm(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
// glm's quaternion constructor takes w first.
glm::quat ToGlm(const Quat& q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
Quat FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative value plus 360 can round to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

float Vec3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vec3 Vec3::Normalized() const {
    const float length = Magnitude();
    if (length > 0.00001f) return *this / length;
    return Zero();
}

float Vec3::Dot(const Vec3& newA, const Vec3& newB) {
    return newA.x * newB.x + newA.y * newB.y + newA.z * newB.z;
}

Vec3 Vec3::Cross(const Vec3& newA, const Vec3& newB) {
    return FromGlm(glm::cross(ToGlm(newA), ToGlm(newB)));
}

float Vec3::Distance(const Vec3& newA, const Vec3& newB) {
    return (newA - newB).Magnitude();
}

Vec3 Vec3::Lerp(const Vec3& newA, const Vec3& newB, float newT) {
    return newA + (newB - newA) * Mathf::Clamp01(newT);
}

Quat Quat::Euler(const Vec3& newDegrees) {
    // Z first, then X, then Y, about fixed axes: q = qy * qx * qz.
    const glm::quat qx = glm::angleAxis(newDegrees.x * Mathf::kDeg2Rad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(newDegrees.y * Mathf::kDeg2Rad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(newDegrees.z * Mathf::kDeg2Rad, glm::vec3(0, 0, 1));
    return FromGlm(qy * qx * qz);
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix of q = Ry Rx Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(ToGlm(*this)));
    // glm matrices are column-major: m[column][row].
    auto at = [&m](int row, int column) { return m[column][row]; };
    // |cos x| from the other two entries of column 2 keeps x accurate near ±90 degrees.
    const float cosX = std::sqrt(at(0, 2) * at(0, 2) + at(2, 2) * at(2, 2));
    const float x = std::atan2(-at(1, 2), cosX);
    float y = 0.0f;
    float z = 0.0f;
    if (cosX > 1e-6f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: z folds into y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {WrapDegrees(x * Mathf::kRad2Deg), WrapDegrees(y * Mathf::kRad2Deg),
            WrapDegrees(z * Mathf::kRad2Deg)};
}

Quat Quat::AngleAxis(float newDegrees, const Vec3& newAxis) {
    const Vec3 axis = newAxis.Normalized();
    if (axis == Vec3::Zero()) return Identity();
    return FromGlm(glm::angleAxis(newDegrees * Mathf::kDeg2Rad, ToGlm(axis)));
}

Quat Quat::FromToRotation(const Vec3& newFrom, const Vec3& newTo) {
    const Vec3 from = newFrom.Normalized();
    const Vec3 to = newTo.Normalized();
    if (from == Vec3::Zero() || to == Vec3::Zero()) return Identity();
    const float dot = Vec3::Dot(from, to);
    if (dot >= 1.0f - 1e-6f) return Identity();
    if (dot <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vec3 axis = Vec3::Cross(Vec3::Right(), from);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), from);
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: axis from the cross product, w = 1 + cos of the angle, then normalised.
    const Vec3 axis = Vec3::Cross(from, to);
    return Quat{axis.x, axis.y, axis.z, 1.0f + dot}.Normalized();
}

Quat Quat::LookRotation(const Vec3& newForward, const Vec3& newUp) {
    const Vec3 forward = newForward.Normalized();
    if (forward == Vec3::Zero()) return Identity();
    Vec3 right = Vec3::Cross(newUp, forward);
    if (right.SqrMagnitude() < 1e-12f) {
        // Looking straight along up: pick the rotation that turns +z onto forward.
        return FromToRotation(Vec3::Forward(), forward);
    }
    right = right.Normalized();
    const Vec3 up = Vec3::Cross(forward, right);
    glm::mat3 basis;
    basis[0] = ToGlm(right);
    basis[1] = ToGlm(up);
    basis[2] = ToGlm(forward);
    return FromGlm(glm::normalize(glm::quat_cast(basis)));
}

float Quat::Dot(const Quat& newA, const Quat& newB) {
    return newA.x * newB.x + newA.y * newB.y + newA.z * newB.z + newA.w * newB.w;
}

Quat Quat::Lerp(const Quat& newA, const Quat& newB, float newT) {
    const float t = Mathf::Clamp01(newT);
    // Take the shorter way: q and -q are the same rotation.
    const float sign = Dot(newA, newB) < 0.0f ? -1.0f : 1.0f;
    const Quat mixed{newA.x + (sign * newB.x - newA.x) * t, newA.y + (sign * newB.y - newA.y) * t,
                     newA.z + (sign * newB.z - newA.z) * t, newA.w + (sign * newB.w - newA.w) * t};
    return mixed.Normalized();
}

float Quat::Angle(const Quat& newA, const Quat& newB) {
    const float dot = std::min(std::fabs(Dot(newA, newB)), 1.0f);
    return dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot) * Mathf::kRad2Deg;
}

Quat Quat::Inverse() const {
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Vec3 RotatedAsGlm(const Quat& q, const Vec3& v) {
    return FromGlm(ToGlm(q) * ToGlm(v));
}
