/*
 * Ties each tween to the object property it carries: Current reads it and Set writes it, while the
 * shared waypoint algorithm decides when. Rotate also supplies its own measure, whose result
 * divided by velocity becomes the segment's duration.
 */
#include <algorithm>
#include <cmath>

#include "behaviours/local_move.h"
#include "behaviours/local_resize.h"
#include "behaviours/move.h"
#include "behaviours/rotate.h"
#include "platform/game_object.h"

Vec3 Move::Current() const {
    return Object().Position();
}
void Move::Set(const Vec3& newValue) {
    Object().SetPosition(newValue);
}

Vec3 LocalMove::Current() const {
    return Object().LocalPosition();
}
void LocalMove::Set(const Vec3& newValue) {
    Object().SetLocalPosition(newValue);
}

Vec3 LocalResize::Current() const {
    return Object().LocalScale();
}
void LocalResize::Set(const Vec3& newValue) {
    Object().SetLocalScale(newValue);
}

Quat Rotate::Current() const {
    return Object().Rotation();
}
void Rotate::Set(const Quat& newValue) {
    Object().SetRotation(newValue);
}

float Rotate::Measure(const Quat& newFrom, const Quat& newTo) const {
    // The equality test uses the signed dot, the angle its absolute value.
    const float dot = Quat::Dot(newFrom, newTo);
    if (dot > 1.0f - 0.000001f) return 0.0f;
    // The arccosine gives half the angle, so a dot of 0.5 means 2 * 60 = 120 degrees. The min
    // keeps rounding from taking acos outside its domain.
    return 2.0f * std::acos(std::min(std::fabs(dot), 1.0f)) * 57.29578f;
}
