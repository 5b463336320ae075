#pragma once

// Scene math: vectors, rotations and colours, computed with GLM underneath.
//
// Coordinate system: left-handed, y up, z forward, x right (as common 3D engines use).
// Euler angles are in degrees. A rotation made from Euler angles (x, y, z) turns about z first, then about x,
// then about y, all about the fixed (world) axes: q = Ry(y) * Rx(x) * Rz(z). Reading Euler angles back gives
// each angle in [0, 360). A positive angle about an axis turns clockwise when looking along that axis from
// its positive end toward the origin (left-handed sense); forward is +z, up is +y, right is +x.

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/// Two 32-bit floats: sizes, pivots and points on the screen.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Vec2&, const Vec2&) = default;
};

/// Three 32-bit floats: positions, directions, scales and Euler angles.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }

    /// Length; `Magnitude` of the zero vector is 0.
    float Magnitude() const;
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// This vector scaled to length 1; a vector of length 0.00001 or less becomes zero.
    Vec3 Normalized() const;

    static float Dot(const Vec3& newA, const Vec3& newB);
    static Vec3 Cross(const Vec3& newA, const Vec3& newB);
    static float Distance(const Vec3& newA, const Vec3& newB);
    /// Component-wise product.
    static Vec3 Scale(const Vec3& newA, const Vec3& newB) {
        return {newA.x * newB.x, newA.y * newB.y, newA.z * newB.z};
    }
    /// newA + (newB - newA) * newT, with newT clamped to [0, 1].
    static Vec3 Lerp(const Vec3& newA, const Vec3& newB, float newT);

    friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(const Vec3& a) {
    return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(const Vec3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator*(float s, const Vec3& a) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator/(const Vec3& a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
inline Vec3& operator+=(Vec3& a, const Vec3& b) {
    return a = a + b;
}
inline Vec3& operator-=(Vec3& a, const Vec3& b) {
    return a = a - b;
}
inline Vec3& operator*=(Vec3& a, float s) {
    return a = a * s;
}

/// Whether two vectors hold the same bits: 0 and -0 differ, a NaN equals itself. For caches keyed on a
/// vector whose results must be exactly those worked out afresh.
inline bool SameBits(const Vec3& newA, const Vec3& newB) {
    return std::memcmp(&newA, &newB, sizeof(Vec3)) == 0;
}

/// A rotation quaternion x, y, z, w (w is the scalar part). Default: no rotation.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// The rotation of Euler angles in degrees (z, then x, then y; see the top of this file).
    static Quat Euler(const Vec3& newDegrees);
    static Quat Euler(float newX, float newY, float newZ) { return Euler(Vec3{newX, newY, newZ}); }
    /// The Euler angles of this rotation in degrees, each in [0, 360); Quat::Euler of them gives it back.
    Vec3 EulerAngles() const;
    /// A rotation of newDegrees about newAxis (normalised here).
    static Quat AngleAxis(float newDegrees, const Vec3& newAxis);
    /// The shortest rotation that turns direction newFrom onto direction newTo.
    static Quat FromToRotation(const Vec3& newFrom, const Vec3& newTo);
    /// The rotation whose forward (+z) points along newForward and whose up is as near newUp as possible.
    /// A zero newForward gives the identity; a newForward parallel to newUp uses another up.
    static Quat LookRotation(const Vec3& newForward, const Vec3& newUp = Vec3::Up());
    /// Component-wise dot product (signed).
    static float Dot(const Quat& newA, const Quat& newB);
    /// Normalised linear interpolation from newA to newB along the shorter way, newT clamped to [0, 1];
    /// the result is a unit rotation.
    static Quat Lerp(const Quat& newA, const Quat& newB, float newT);
    /// Angle between two rotations in degrees.
    static float Angle(const Quat& newA, const Quat& newB);
    Quat Inverse() const;
    /// No rotation: zero vector part (of either sign) and w 1.
    bool IsIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
    /// This rotation at unit length; the identity for a length under 1e-12.
    Quat Normalized() const {
#if defined(__SSE2__)
        // The same sum in the same order, and four divisions at once (every lying coin turns each frame).
        const __m128 q = _mm_loadu_ps(&x);
        const __m128 squares = _mm_mul_ps(q, q);
        __m128 sum = _mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1)));
        sum = _mm_add_ss(sum, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(2, 2, 2, 2)));
        sum = _mm_add_ss(sum, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(3, 3, 3, 3)));
        const float length = std::sqrt(_mm_cvtss_f32(sum));
        if (length < 1e-12f) return Identity();
        Quat result;
        _mm_storeu_ps(&result.x, _mm_div_ps(q, _mm_set1_ps(length)));
        return result;
#else
        const float length = std::sqrt(x * x + y * y + z * z + w * w);
        if (length < 1e-12f) return Identity();
        return {x / length, y / length, z / length, w / length};
#endif
    }

    friend bool operator==(const Quat&, const Quat&) = default;
};

/// Applies newB first, then newA. Written out here (glm's product, term for term) so that code turning many
/// objects a frame inlines it.
inline Quat operator*(const Quat& a, const Quat& b) {
#if defined(__SSE2__)
    // The four sums at once, each term in its scalar place: x, y and z add their second and third terms and
    // w subtracts them, which is adding them negated (the same rounding; only a NaN's sign may differ).
    const __m128 va = _mm_loadu_ps(&a.x);
    const __m128 vb = _mm_loadu_ps(&b.x);
    const __m128 negateW = _mm_set_ps(-0.0f, 0.0f, 0.0f, 0.0f);
    const __m128 first = _mm_mul_ps(_mm_shuffle_ps(va, va, _MM_SHUFFLE(3, 3, 3, 3)), vb);
    const __m128 second = _mm_xor_ps(_mm_mul_ps(_mm_shuffle_ps(va, va, _MM_SHUFFLE(0, 2, 1, 0)),
                                                _mm_shuffle_ps(vb, vb, _MM_SHUFFLE(0, 3, 3, 3))),
                                     negateW);
    const __m128 third = _mm_xor_ps(_mm_mul_ps(_mm_shuffle_ps(va, va, _MM_SHUFFLE(1, 0, 2, 1)),
                                               _mm_shuffle_ps(vb, vb, _MM_SHUFFLE(1, 1, 0, 2))),
                                    negateW);
    const __m128 fourth = _mm_mul_ps(_mm_shuffle_ps(va, va, _MM_SHUFFLE(2, 1, 0, 2)),
                                     _mm_shuffle_ps(vb, vb, _MM_SHUFFLE(2, 0, 2, 1)));
    Quat result;
    _mm_storeu_ps(&result.x, _mm_sub_ps(_mm_add_ps(_mm_add_ps(first, second), third), fourth));
    return result;
#else
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
#endif
}
/// Rotates a vector, by glm's formula term for term.
Vec3 RotatedAsGlm(const Quat& q, const Vec3& v);
/// Whether glm's rotation by the identity gives newV back bit for bit: it does for a finite vector with no
/// -0 (adding its zero terms to -0 can give +0, and to an infinity a NaN).
inline bool IdentityKeeps(const Vec3& newV) {
    uint32_t bits[3];
    std::memcpy(bits, &newV, sizeof bits);
    const auto odd = [](uint32_t b) { return ((b & 0x7f800000u) == 0x7f800000u) | (b == 0x80000000u); };
    return !(odd(bits[0]) | odd(bits[1]) | odd(bits[2]));
}
/// Rotates a vector as glm does, skipping the work for the identity (most interface objects) where that
/// gives the same bits. Inline, as every transform of a point runs it.
inline Vec3 operator*(const Quat& q, const Vec3& v) {
    return q.IsIdentity() && IdentityKeeps(v) ? v : RotatedAsGlm(q, v);
}

/// A colour of four 32-bit floats in 0..1.
struct ColorRGBA {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr ColorRGBA White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr ColorRGBA Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr ColorRGBA Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    friend bool operator==(const ColorRGBA&, const ColorRGBA&) = default;
};

/// An axis-aligned rectangle: x, y is its lower-left corner (or upper-left where a function says so).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(const Vec2& newPoint) const {
        return newPoint.x >= x && newPoint.x <= x + width && newPoint.y >= y && newPoint.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Scalar helpers.
namespace Mathf {
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.017453292f;
inline float Clamp01(float newValue) {
    return newValue < 0.0f ? 0.0f : (newValue > 1.0f ? 1.0f : newValue);
}
inline float Clamp(float newValue, float newMin, float newMax) {
    return newValue < newMin ? newMin : (newValue > newMax ? newMax : newValue);
}
}  // namespace Mathf
