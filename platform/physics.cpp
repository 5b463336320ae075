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
    return newObject.GetComponent<SphereCollider>() != nullptr;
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

void Physics::StepContacts(World& newWorld) {
    colliders.clear();
    shapes.clear();
    for (Collider* each : newWorld.Colliders()) {
        if (!Counts(*each)) continue;
        colliders.push_back(each);
        shapes.push_back(ShapeOf(*each));
    }
    // Pickups lying about are many boxes, so each box's corners and bounds are made once here (as BoxBox
    // and BoxPlane make them) rather than once per pair.
    boxExtents.resize(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i].kind != WorldShape::Kind::Box) continue;
        BoxExtent& extent = boxExtents[i];
        extent.corners = Corners(Box{shapes[i].center, shapes[i].rotation, shapes[i].extent});
        Bounds(shapes[i].center, extent.corners, extent.low, extent.high);
    }
    nowTouching.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            Collider* a = colliders[i];
            Collider* b = colliders[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (&a->Object() == &b->Object()) continue;
            if (Touch(i, j)) {
                nowTouching.push_back({a, b, a->Object().GetHandle(), b->Object().GetHandle()});
            }
        }
    }
    began.clear();
    for (const Pair& pair : nowTouching) {
        // The new pair's handles are live, so an old handle names the same object exactly when its slot and
        // generation match (cheaper than resolving both handles).
        const auto same = [](const ObjectHandle& newOld, const ObjectHandle& newNow) {
            return newOld.Index() == newNow.Index() && newOld.Generation() == newNow.Generation();
        };
        const bool before = std::any_of(touching.begin(), touching.end(), [&](const Pair& old) {
            return old.a == pair.a && old.b == pair.b && same(old.aObject, pair.aObject) &&
                   same(old.bObject, pair.bObject);
        });
        if (!before) began.push_back(pair);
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
