#include "platform/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "platform/world.h"

namespace {

struct Sphere {
    Vec3 center;
    float radius;
};

struct Box {
    Vec3 center;
    Quat rotation;
    Vec3 half;
};

struct Plane {
    Vec3 point;
    Vec3 normal;
};

float MaxAbs(const Vec3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Vec3 Abs(const Vec3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Sphere SphereOf(const SphereCollider& c) {
    const GameObject& o = c.Object();
    return {o.TransformPoint(c.center), c.radius * MaxAbs(o.LossyScale())};
}

Box BoxOf(const BoxCollider& c) {
    const GameObject& o = c.Object();
    return {o.TransformPoint(c.center), o.Rotation(), Vec3::Scale(Abs(o.LossyScale()), c.size) * 0.5f};
}

Plane PlaneOf(const GroundCollider& c) {
    const GameObject& o = c.Object();
    return {o.TransformPoint(c.center), o.Up().Normalized()};
}

std::array<Vec3, 8> Corners(const Box& b) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{(i & 1) ? b.half.x : -b.half.x, (i & 2) ? b.half.y : -b.half.y,
                         (i & 4) ? b.half.z : -b.half.z};
        corners[static_cast<size_t>(i)] = b.center + b.rotation * local;
    }
    return corners;
}

void Bounds(const Vec3& center, const std::array<Vec3, 8>& corners, Vec3& low, Vec3& high) {
    low = high = center;
    for (const Vec3& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
}

void Bounds(const Box& b, Vec3& low, Vec3& high) {
    Bounds(b.center, Corners(b), low, high);
}

bool SphereSphere(const Sphere& a, const Sphere& b) {
    const float reach = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() <= reach * reach;
}

bool SphereBox(const Sphere& s, const Box& b) {
    const Vec3 local = b.rotation.Inverse() * (s.center - b.center);
    const Vec3 nearest{std::clamp(local.x, -b.half.x, b.half.x), std::clamp(local.y, -b.half.y, b.half.y),
                       std::clamp(local.z, -b.half.z, b.half.z)};
    return (local - nearest).SqrMagnitude() <= s.radius * s.radius;
}

bool BoundsOverlap(const Vec3& aLow, const Vec3& aHigh, const Vec3& bLow, const Vec3& bHigh) {
    return aLow.x <= bHigh.x && bLow.x <= aHigh.x && aLow.y <= bHigh.y && bLow.y <= aHigh.y &&
           aLow.z <= bHigh.z && bLow.z <= aHigh.z;
}

// Boxes are compared by their world bounds: exact for boxes that are not turned, a little generous otherwise.
bool BoxBox(const Box& a, const Box& b) {
    Vec3 aLow, aHigh, bLow, bHigh;
    Bounds(a, aLow, aHigh);
    Bounds(b, bLow, bHigh);
    return BoundsOverlap(aLow, aHigh, bLow, bHigh);
}

bool SpherePlane(const Sphere& s, const Plane& p) {
    return Vec3::Dot(s.center - p.point, p.normal) <= s.radius;
}

bool CornersBelow(const std::array<Vec3, 8>& corners, const Plane& p) {
    for (const Vec3& c : corners) {
        if (Vec3::Dot(c - p.point, p.normal) <= 0.0f) return true;
    }
    return false;
}

bool BoxPlane(const Box& b, const Plane& p) {
    return CornersBelow(Corners(b), p);
}

bool RaySphere(const Ray& ray, const Sphere& s, float& distance) {
    const Vec3 offset = ray.origin - s.center;
    const float b = Vec3::Dot(offset, ray.direction);
    const float c = offset.SqrMagnitude() - s.radius * s.radius;
    // A ray that starts inside the shape does not hit it.
    if (c <= 0.0f) return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f) return false;
    distance = t;
    return true;
}

bool RayBox(const Ray& ray, const Box& b, float& distance, Vec3& normal) {
    const Quat inverse = b.rotation.Inverse();
    const Vec3 origin = inverse * (ray.origin - b.center);
    const Vec3 direction = inverse * ray.direction;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float h[3] = {b.half.x, b.half.y, b.half.z};
    float enter = -1e30f;
    float leave = 1e30f;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < -h[axis] || o[axis] > h[axis]) return false;
            continue;
        }
        float t1 = (-h[axis] - o[axis]) / d[axis];
        float t2 = (h[axis] - o[axis]) / d[axis];
        float sign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (enter < 0.0f || enterAxis < 0) return false;
    Vec3 local;
    (enterAxis == 0 ? local.x : enterAxis == 1 ? local.y : local.z) = enterSign;
    normal = b.rotation * local;
    distance = enter;
    return true;
}

bool RayPlane(const Ray& ray, const Plane& p, float& distance) {
    const float along = Vec3::Dot(ray.direction, p.normal);
    if (along >= -1e-9f) return false;  // parallel, or coming from below
    const float t = Vec3::Dot(p.point - ray.origin, p.normal) / along;
    if (t < 0.0f) return false;
    distance = t;
    return true;
}

bool Counts(const Collider& c) {
    return c.enabled && c.Object().IsAlive() && c.Object().ActiveInHierarchy();
}

void Report(GameObject& object, Collider& other) {
    for (const auto& component : object.Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour == nullptr || !behaviour->IsActiveAndEnabled()) continue;
        behaviour->OnTriggerEnter(other);
        if (!object.IsAlive() || !other.Object().IsAlive()) return;
    }
}

}  // namespace

bool HasSphereCollider(const GameObject& newObject) {
    return (newObject.ContactRole() & kCarriesSphere) != 0;
}

namespace {

// A collider of exactly class T, or of a class derived from it: the exact test first, as the contact step
// asks this of every collider each frame and a failed dynamic_cast compares class names.
template <class T>
const T* ColliderAs(const Collider& newCollider) {
    const std::type_info& type = typeid(newCollider);
    if (&type == &typeid(T)) return static_cast<const T*>(&newCollider);
    if (&type == &typeid(SphereCollider) || &type == &typeid(BoxCollider) || &type == &typeid(GroundCollider))
        return nullptr;
    return dynamic_cast<const T*>(&newCollider);
}

}  // namespace

Physics::WorldShape Physics::ShapeOf(const Collider& newCollider) {
    WorldShape shape;
    if (const auto* sphere = ColliderAs<SphereCollider>(newCollider)) {
        const Sphere s = SphereOf(*sphere);
        shape = {WorldShape::Kind::Sphere, s.center, Quat::Identity(), {s.radius, 0, 0}};
    } else if (const auto* box = ColliderAs<BoxCollider>(newCollider)) {
        const Box b = BoxOf(*box);
        shape = {WorldShape::Kind::Box, b.center, b.rotation, b.half};
    } else if (const auto* ground = ColliderAs<GroundCollider>(newCollider)) {
        const Plane p = PlaneOf(*ground);
        shape = {WorldShape::Kind::Plane, p.point, Quat::Identity(), p.normal};
    }
    return shape;
}

bool Physics::Overlaps(const WorldShape& newA, const WorldShape& newB) {
    using Kind = WorldShape::Kind;
    auto sphere = [](const WorldShape& s) { return Sphere{s.center, s.extent.x}; };
    auto box = [](const WorldShape& s) { return Box{s.center, s.rotation, s.extent}; };
    auto plane = [](const WorldShape& s) { return Plane{s.center, s.extent}; };
    if (newA.kind == Kind::Sphere && newB.kind == Kind::Sphere)
        return SphereSphere(sphere(newA), sphere(newB));
    if (newA.kind == Kind::Sphere && newB.kind == Kind::Box) return SphereBox(sphere(newA), box(newB));
    if (newA.kind == Kind::Box && newB.kind == Kind::Sphere) return SphereBox(sphere(newB), box(newA));
    if (newA.kind == Kind::Box && newB.kind == Kind::Box) return BoxBox(box(newA), box(newB));
    if (newA.kind == Kind::Sphere && newB.kind == Kind::Plane) return SpherePlane(sphere(newA), plane(newB));
    if (newA.kind == Kind::Plane && newB.kind == Kind::Sphere) return SpherePlane(sphere(newB), plane(newA));
    if (newA.kind == Kind::Box && newB.kind == Kind::Plane) return BoxPlane(box(newA), plane(newB));
    if (newA.kind == Kind::Plane && newB.kind == Kind::Box) return BoxPlane(box(newB), plane(newA));
    return false;  // two infinite planes are not a contact
}

bool Overlaps(const Collider& newA, const Collider& newB) {
    return Physics::Overlaps(Physics::ShapeOf(newA), Physics::ShapeOf(newB));
}

bool Physics::Raycast(const World& newWorld, const Ray& newRay, RaycastHit& newHit,
                      float newMaxDistance) const {
    Ray ray{newRay.origin, newRay.direction.Normalized()};
    if (ray.direction == Vec3::Zero()) return false;
    bool found = false;
    float nearest = newMaxDistance;
    for (Collider* each : newWorld.Colliders()) {
        if (!Counts(*each) || each->Object().layer == kIgnoreRaycastLayer) continue;
        if (each->isTrigger && !queriesHitTriggers) continue;
        float distance = 0.0f;
        Vec3 normal;
        bool hit = false;
        if (const auto* sphere = dynamic_cast<const SphereCollider*>(each)) {
            const Sphere s = SphereOf(*sphere);
            hit = RaySphere(ray, s, distance);
            if (hit) normal = (ray.GetPoint(distance) - s.center).Normalized();
        } else if (const auto* box = dynamic_cast<const BoxCollider*>(each)) {
            hit = RayBox(ray, BoxOf(*box), distance, normal);
        } else if (const auto* ground = dynamic_cast<const GroundCollider*>(each)) {
            const Plane p = PlaneOf(*ground);
            hit = RayPlane(ray, p, distance);
            normal = p.normal;
        }
        if (hit && distance <= nearest) {
            nearest = distance;
            newHit = {ray.GetPoint(distance), normal, distance, each};
            found = true;
        }
    }
    return found;
}

bool Physics::Touch(size_t newA, size_t newB) const {
    using Kind = WorldShape::Kind;
    const WorldShape& a = shapes[newA];
    const WorldShape& b = shapes[newB];
    const Plane plane{(a.kind == Kind::Plane ? a : b).center, (a.kind == Kind::Plane ? a : b).extent};
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        const BoxExtent& x = boxExtents[newA];
        const BoxExtent& y = boxExtents[newB];
        return BoundsOverlap(x.low, x.high, y.low, y.high);
    }
    if (a.kind == Kind::Box && b.kind == Kind::Plane) return CornersBelow(boxExtents[newA].corners, plane);
    if (a.kind == Kind::Plane && b.kind == Kind::Box) return CornersBelow(boxExtents[newB].corners, plane);
    return Overlaps(a, b);
}

namespace {

// Bounds are widened a little so that rounding in the exact tests can never make a pair touch whose bounds
// the broad phase thinks apart.
Vec3 Widen(const Vec3& newPoint, float newSign) {
    auto widen = [&](float v) { return v + newSign * (1e-3f + std::fabs(v) * 1e-5f); };
    return {widen(newPoint.x), widen(newPoint.y), widen(newPoint.z)};
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool MayReport(uint8_t newA, uint8_t newB) {
    return ((newA | newB) & kListensToAny) != 0 ||
           ((newA & kListensToSpheres) != 0 && (newB & kCarriesSphere) != 0) ||
           ((newB & kListensToSpheres) != 0 && (newA & kCarriesSphere) != 0);
}

uint64_t PairOf(uint32_t newA, uint32_t newB) {
    return newA < newB ? (uint64_t{newA} << 32) | newB : (uint64_t{newB} << 32) | newA;
}

size_t HashOf(const Collider* newA, const Collider* newB) {
    auto mix = [](uint64_t x) {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return x;
    };
    return static_cast<size_t>(
        mix(reinterpret_cast<uintptr_t>(newA) * 31 + reinterpret_cast<uintptr_t>(newB)));
}

// How far a quaternion's rotation (glm's v + 2 (w (u x v) + u x (u x v))) can carry a unit vector: for
// q = s * (a unit quaternion) it is (1 - s^2) v + s^2 (the turned v), so at most |1 - s^2| + s^2.
float RotationReach(const Quat& newRotation) {
    const float n = newRotation.x * newRotation.x + newRotation.y * newRotation.y +
                    newRotation.z * newRotation.z + newRotation.w * newRotation.w;
    return (std::fabs(1.0f - n) + n) * (1.0f + 1e-5f);
}

}  // namespace

void Physics::EnsureShape(size_t newIndex) {
    Entry& entry = entries[newIndex];
    if (entry.shaped) return;
    entry.shaped = true;
    shapes[newIndex] = ShapeOf(*colliders[newIndex]);
    const WorldShape& shape = shapes[newIndex];
    if (shape.kind != WorldShape::Kind::Box) return;
    BoxExtent& extent = boxExtents[newIndex];
    extent.corners = Corners(Box{shape.center, shape.rotation, shape.extent});
    Bounds(shape.center, extent.corners, extent.low, extent.high);
}

namespace {

// A rotation this close to unit carries a vector at most kUnitReach times its length (RotationReach).
constexpr float kUnitSlack = 1e-5f;
constexpr float kUnitReach = 1.0001f;

bool NearUnit(const Quat& newTurn) {
    const float norm =
        newTurn.x * newTurn.x + newTurn.y * newTurn.y + newTurn.z * newTurn.z + newTurn.w * newTurn.w;
    return std::fabs(1.0f - norm) <= kUnitSlack;
}

// A box about the origin of a root under a near-unit rotation: bounded without its turn.
bool TurnFree(const BoxCollider& newBox) {
    const GameObject& object = newBox.Object();
    return object.Parent() == nullptr && newBox.center == Vec3::Zero() && NearUnit(object.LocalRotation());
}

}  // namespace

bool Physics::KeptBoxBounds(const BoxCollider& newBox, Entry& newEntry) {
    const BoxCollider::BoundsMemo& memo = newBox.boundsMemo;
    if (!memo.any) return false;
    // TurnFree as every lying pickup asks it each frame, nothing called: the centre compared by its bits is
    // stricter than == 0, so a -0 takes the slower way to the same bounds.
    const GameObject& object = newBox.Object();
    if (object.Parent() != nullptr || !SameBits(newBox.center, Vec3::Zero()) ||
        !NearUnit(object.LocalRotation()))
        return false;
    if (!SameBits(object.LocalPosition(), memo.position) || !SameBits(object.LocalScale(), memo.scale) ||
        !SameBits(newBox.size, memo.size))
        return false;
    newEntry.bounded = memo.bounded;
    newEntry.low = memo.low;
    newEntry.high = memo.high;
    return true;
}

bool Physics::UnitRootBounds(const BoxCollider& newBox, Entry& newEntry) {
    if (KeptBoxBounds(newBox, newEntry)) return true;
    if (!TurnFree(newBox)) return false;
    const GameObject& object = newBox.Object();
    BoxCollider::BoundsMemo& memo = newBox.boundsMemo;
    const Vec3 position = object.LocalPosition();
    const Vec3 scale = object.LocalScale();
    memo.any = true;
    memo.position = position;
    memo.scale = scale;
    memo.size = newBox.size;
    const float reach = (Vec3::Scale(Abs(scale), newBox.size) * 0.5f).Magnitude() * kUnitReach;
    memo.low = Widen(position - Vec3{reach, reach, reach}, -1.0f);
    memo.high = Widen(position + Vec3{reach, reach, reach}, 1.0f);
    memo.bounded = Finite(memo.low) && Finite(memo.high);
    newEntry.bounded = memo.bounded;
    newEntry.low = memo.low;
    newEntry.high = memo.high;
    return true;
}

void Physics::MakeBounds(size_t newIndex) {
    using Kind = WorldShape::Kind;
    const Collider& collider = *colliders[newIndex];
    const GameObject& object = collider.Object();
    Entry& entry = entries[newIndex];
    entry.bounded = true;
    // Bounds that hold the shape, made without its corners: pickups lying about are many turning boxes,
    // and most are near nothing that seeks them, so their exact shapes are made only when needed.
    if (const auto* box = ColliderAs<BoxCollider>(collider)) {
        if (UnitRootBounds(*box, entry)) return;
        // A root's box about its own origin (every pickup) is centred on the root's position and scaled by
        // its own scale: nothing to turn or walk up. A non-finite scale leaves the reach non-finite either
        // way.
        const bool root = object.Parent() == nullptr;
        const bool atOrigin = root && box->center.x == 0.0f && box->center.y == 0.0f && box->center.z == 0.0f;
        const Vec3 center = atOrigin ? object.LocalPosition() : object.TransformPoint(box->center);
        const Vec3 half =
            Vec3::Scale(Abs(root ? object.LocalScale() : object.LossyScale()), box->size) * 0.5f;
        const float reach = half.Magnitude() * RotationReach(object.Rotation());
        entry.low = center - Vec3{reach, reach, reach};
        entry.high = center + Vec3{reach, reach, reach};
    } else {
        EnsureShape(newIndex);
        const WorldShape& shape = shapes[newIndex];
        // A negative radius still reaches |radius| in the exact tests, which square it.
        const float reach = std::fabs(shape.extent.x);
        entry.low = shape.center - Vec3{reach, reach, reach};
        entry.high = shape.center + Vec3{reach, reach, reach};
        entry.bounded = shape.kind == Kind::Sphere;
    }
    entry.bounded = entry.bounded && Finite(entry.low) && Finite(entry.high);
    if (entry.bounded) {
        entry.low = Widen(entry.low, -1.0f);
        entry.high = Widen(entry.high, 1.0f);
    }
}

void Physics::MakeEntries(World& newWorld) {
    // One pass over the World's colliders takes each counted one with what can be had from its own memory
    // while that is at hand: hundreds of lying pickups do not fit a core's nearest cache, so each later pass
    // over their objects would fetch them again. Parked boxes are passed by: JoinParked brings in those
    // near a seeker. (Most colliders are parked, so the lists grow by one entry at a time rather than being
    // sized for all first, which would clear the room of every parked one each step.)
    const std::vector<Collider*>& all = newWorld.Colliders();
    colliders.clear();
    entries.clear();
    for (Collider* each : all) {
        if (each->parkedAt >= 0 || !Counts(*each)) continue;
        Entry& entry = entries.emplace_back();
        entry.index = static_cast<uint32_t>(entries.size() - 1);
        entry.role = each->Object().ContactRole();
        entry.seeks = (entry.role & (kListensToAny | kCarriesSphere)) != 0;
        // Exactly a box: the class the memo is kept for (a derived one takes MakeBounds' way to it).
        entry.kept = !entry.seeks && &typeid(*each) == &typeid(BoxCollider) &&
                     KeptBoxBounds(static_cast<const BoxCollider&>(*each), entry);
        colliders.push_back(each);
    }
    shapes.resize(colliders.size());
    boxExtents.resize(colliders.size());
    // The seekers first, and the box around all of them: a collider outside it can pair with no seeker
    // through the sweep, so it is left out of it.
    bool anySeeker = false;
    bool unboundedSeeker = false;
    Vec3 low{1e30f, 1e30f, 1e30f};
    Vec3 high{-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (!entry.seeks) continue;
        anySeeker = true;
        MakeBounds(i);
        if (!entry.bounded) {
            unboundedSeeker = true;
            continue;
        }
        low = {std::min(low.x, entry.low.x), std::min(low.y, entry.low.y), std::min(low.z, entry.low.z)};
        high = {std::max(high.x, entry.high.x), std::max(high.y, entry.high.y),
                std::max(high.z, entry.high.z)};
    }
    // With no seeker nothing can report, and a parked box pairs with nothing but a seeker.
    if (anySeeker) JoinParked(low, high, unboundedSeeker);
    for (Entry& entry : entries) {
        if (entry.seeks) continue;
        // With no seeker nothing can report; an unbounded seeker tries every collider without bounds.
        if (!anySeeker) {
            entry.bounded = true;
            entry.apart = true;
        } else {
            if (!entry.kept) MakeBounds(entry.index);
            entry.apart =
                entry.bounded && !(entry.low.x <= high.x && low.x <= entry.high.x && entry.low.y <= high.y &&
                                   low.y <= entry.high.y && entry.low.z <= high.z && low.z <= entry.high.z);
        }
        Collider& collider = *colliders[entry.index];
        if (entry.kept && collider.parkedAt < 0) Park(static_cast<BoxCollider&>(collider), entry.role);
    }
}

void Physics::JoinParked(const Vec3& newLow, const Vec3& newHigh, bool newAll) {
    joining.clear();
    for (const Parked& p : parked) {
        const BoxCollider& box = *p.box;
        // Size and centre are the box's own fields, set without a word to anyone, and a lying pickup turns
        // every frame: these are looked at each step.
        const bool kept = SameBits(box.center, Vec3::Zero()) && SameBits(box.size, box.boundsMemo.size) &&
                          NearUnit(box.Object().LocalRotation());
        if (kept) {
            const bool meets = p.low.x <= newHigh.x && newLow.x <= p.high.x && p.low.y <= newHigh.y &&
                               newLow.y <= p.high.y && p.low.z <= newHigh.z && newLow.z <= p.high.z;
            if (!meets && p.bounded && !newAll) continue;
            if (!box.enabled) continue;
        }
        joining.push_back({box.order, p, kept});
    }
    if (joining.empty()) return;
    for (const Joining& each : joining) {
        if (!each.kept) Unpark(*each.parked.box);
    }
    std::sort(joining.begin(), joining.end(),
              [](const Joining& a, const Joining& b) { return a.order < b.order; });
    // A merge by place in the World's list; the entries already made move, so their shapes are made again
    // where they now stand if they are needed.
    joinedEntries.clear();
    joinedColliders.clear();
    size_t made = 0;
    size_t next = 0;
    while (made < entries.size() || next < joining.size()) {
        if (next == joining.size() ||
            (made < entries.size() && colliders[made]->order < joining[next].order)) {
            Entry& entry = joinedEntries.emplace_back(entries[made]);
            entry.shaped = false;
            joinedColliders.push_back(colliders[made++]);
            continue;
        }
        const Joining& each = joining[next++];
        const Parked& p = each.parked;
        if (!each.kept && !Counts(*p.box)) continue;
        Entry& entry = joinedEntries.emplace_back();
        entry.role = p.role;
        if (each.kept) {
            entry.low = p.low;
            entry.high = p.high;
            entry.bounded = p.bounded;
            entry.kept = true;
        }
        joinedColliders.push_back(p.box);
    }
    for (size_t i = 0; i < joinedEntries.size(); ++i) joinedEntries[i].index = static_cast<uint32_t>(i);
    entries.swap(joinedEntries);
    colliders.swap(joinedColliders);
    shapes.resize(entries.size());
    boxExtents.resize(entries.size());
}

void Physics::Park(BoxCollider& newBox, uint8_t newRole) {
    GameObject& object = newBox.Object();
    if (object.parkedBoxes == UINT8_MAX) return;
    ++object.parkedBoxes;
    newBox.parkedAt = static_cast<int32_t>(parked.size());
    const BoxCollider::BoundsMemo& memo = newBox.boundsMemo;
    parked.push_back({memo.low, memo.high, &newBox, newRole, memo.bounded});
}

void Physics::Unpark(BoxCollider& newBox) {
    const int32_t at = newBox.parkedAt;
    if (at < 0) return;
    parked[static_cast<size_t>(at)] = parked.back();
    parked[static_cast<size_t>(at)].box->parkedAt = at;
    parked.pop_back();
    newBox.parkedAt = -1;
    --newBox.Object().parkedBoxes;
}

void Physics::Unpark(GameObject& newObject) {
    for (const auto& component : newObject.Components()) {
        if (newObject.parkedBoxes == 0) return;
        // Only boxes of exactly that class are parked.
        Component& each = *component;
        if (typeid(each) == typeid(BoxCollider)) Unpark(static_cast<BoxCollider&>(each));
    }
}

void Physics::SweepCandidates() {
    candidates.clear();
    sorted.clear();
    unbounded.clear();
    float widest = 0.0f;
    for (const Entry& entry : entries) {
        if (!entry.bounded) {
            unbounded.push_back(entry.index);
        } else if (entry.seeks) {
            sorted.push_back(entry.index);
            widest = std::max(widest, entry.high.x - entry.low.x);
        }
    }
    std::sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) {
        const float x = entries[a].low.x;
        const float y = entries[b].low.x;
        return x < y || (x == y && a < b);
    });
    const auto meets = [&](const Entry& a, const Entry& b) {
        return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y && b.low.y <= a.high.y &&
               a.low.z <= b.high.z && b.low.z <= a.high.z;
    };
    // The seekers among themselves: sort and sweep on x.
    activeSeek.clear();
    for (uint32_t index : sorted) {
        const Entry& entry = entries[index];
        size_t kept = 0;
        for (uint32_t other : activeSeek) {
            const Entry& open = entries[other];
            if (open.high.x < entry.low.x) continue;
            activeSeek[kept++] = other;
            if (meets(open, entry)) candidates.push_back(PairOf(other, index));
        }
        activeSeek.resize(kept);
        activeSeek.push_back(index);
    }
    // Every other bounded collider against the seekers whose x range can reach it (none starts more than
    // `widest` before it), found by binary search in the sorted seekers.
    for (const Entry& entry : entries) {
        if (!entry.bounded || entry.seeks || entry.apart || sorted.empty()) continue;
        const float from = entry.low.x - widest;
        auto first = std::lower_bound(sorted.begin(), sorted.end(), from,
                                      [&](uint32_t a, float x) { return entries[a].low.x < x; });
        for (; first != sorted.end() && entries[*first].low.x <= entry.high.x; ++first) {
            if (meets(entries[*first], entry)) candidates.push_back(PairOf(*first, entry.index));
        }
    }
    // Planes (and shapes gone to infinity) meet everything: each is tried with every other collider, once
    // (two of them from the lower index). One that seeks nothing can pair only with a seeker, so it is tried
    // with the seekers alone rather than walking every lying pickup.
    for (uint32_t index : unbounded) {
        if (entries[index].seeks) {
            for (const Entry& other : entries) {
                if (other.index == index || (!other.bounded && other.index < index)) continue;
                candidates.push_back(PairOf(index, other.index));
            }
            continue;
        }
        for (uint32_t seeker : sorted) candidates.push_back(PairOf(index, seeker));
        for (uint32_t other : unbounded) {
            if (other > index && entries[other].seeks) candidates.push_back(PairOf(index, other));
        }
    }
}

void Physics::NarrowPhase() {
    // Reports go out in the order of the colliders' list: by the first collider, then the second.
    std::sort(candidates.begin(), candidates.end());
    nowTouching.clear();
    for (const uint64_t pair : candidates) {
        const auto i = static_cast<size_t>(pair >> 32);
        const auto j = static_cast<size_t>(pair & 0xffffffffu);
        Collider* a = colliders[i];
        Collider* b = colliders[j];
        if (!a->isTrigger && !b->isTrigger) continue;
        if (&a->Object() == &b->Object()) continue;
        if (!MayReport(entries[i].role, entries[j].role)) continue;
        EnsureShape(i);
        EnsureShape(j);
        if (Touch(i, j)) nowTouching.push_back({a, b, a->Object().GetHandle(), b->Object().GetHandle()});
    }
}

void Physics::RememberTouching() {
    size_t capacity = 16;
    while (capacity < touching.size() * 2) capacity *= 2;
    touchingSet.assign(capacity, 0);
    for (size_t k = 0; k < touching.size(); ++k) {
        size_t slot = HashOf(touching[k].a, touching[k].b) & (capacity - 1);
        while (touchingSet[slot] != 0) slot = (slot + 1) & (capacity - 1);
        touchingSet[slot] = static_cast<uint32_t>(k + 1);
    }
}

bool Physics::TouchedBefore(const Pair& newPair) const {
    // The new pair's handles are live, so an old handle names the same object exactly when its slot and
    // generation match (a collider's memory may since belong to another object's collider).
    const auto same = [](const ObjectHandle& newOld, const ObjectHandle& newNow) {
        return newOld.Index() == newNow.Index() && newOld.Generation() == newNow.Generation();
    };
    const size_t mask = touchingSet.size() - 1;
    for (size_t slot = HashOf(newPair.a, newPair.b) & mask; touchingSet[slot] != 0;
         slot = (slot + 1) & mask) {
        const Pair& old = touching[touchingSet[slot] - 1];
        if (old.a == newPair.a && old.b == newPair.b && same(old.aObject, newPair.aObject) &&
            same(old.bObject, newPair.bObject))
            return true;
    }
    return false;
}

void Physics::StepContacts(World& newWorld) {
    MakeEntries(newWorld);
    SweepCandidates();
    NarrowPhase();
    RememberTouching();
    began.clear();
    for (const Pair& pair : nowTouching) {
        if (!TouchedBefore(pair)) began.push_back(pair);
    }
    touching.swap(nowTouching);
    for (const Pair& pair : began) {
        GameObject* a = pair.aObject.Get();
        GameObject* b = pair.bObject.Get();
        if (a == nullptr || b == nullptr) continue;
        Report(*a, *pair.b);
        if (a->IsAlive() && b->IsAlive()) Report(*b, *pair.a);
    }
}
