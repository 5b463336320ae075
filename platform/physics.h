#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/math.h"

/// A collision shape on an object. Triggers report contacts (Behaviour::OnTriggerEnter on both objects);
/// every collider, trigger or not, can be hit by ray casts (unless on kIgnoreRaycastLayer or queries skip
/// triggers). A collider counts only while `enabled` and its object is active in the hierarchy.
class Collider : public Component {
public:
    bool enabled = true;
    bool isTrigger = false;
    /// Shape centre in the object's local space.
    Vec3 center;

private:
    friend class Physics;
    friend class World;
    uint64_t order = 0;     // place among the World's colliders, by when each was added
    int32_t parkedAt = -1;  // index in the contact step's parked boxes, or -1
};

/// A sphere; its world radius is `radius` times the largest absolute component of the object's lossy scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

/// A box of `size` in local space, turned and scaled with the object.
class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::One();

private:
    friend class Physics;
    // The contact step's last bounds for this box on a root, about its origin, turned by a unit rotation, and
    // what they were made from: a lying pickup turns every frame, but such bounds do not depend on the turn.
    struct BoundsMemo {
        Vec3 position;  // what they were made from, compared bit for bit
        Vec3 scale;
        Vec3 size;
        Vec3 low;
        Vec3 high;
        bool bounded = false;
        bool any = false;
    };
    mutable BoundsMemo boundsMemo;
};

/// An infinite plane through the object's position (plus center), facing the object's up axis; solid below.
class GroundCollider : public Collider {};

/// Where a ray met a collider.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

/// Ray casts and trigger contacts over a World's colliders.
class Physics {
public:
    /// Whether ray casts hit trigger colliders (true, as common engines default).
    bool queriesHitTriggers = true;

    /// The nearest hit along newRay within newMaxDistance, skipping objects on kIgnoreRaycastLayer.
    bool Raycast(const World& newWorld, const Ray& newRay, RaycastHit& newHit,
                 float newMaxDistance = 1e30f) const;
    /// Called by World::Frame: finds contacts that began since the last call (at least one of the pair a
    /// trigger) and reports each pair once until they separate; reports go to both objects' enabled
    /// behaviours, pairs in a fixed order.
    void StepContacts(World& newWorld);
    /// Hands newObject's parked boxes back to the walk over the World's colliders.
    void Unpark(GameObject& newObject);

    /// A collider's shape in world space.
    struct WorldShape {
        enum class Kind { Sphere, Box, Plane } kind = Kind::Sphere;
        Vec3 center;  // sphere or box centre, or a point on the plane
        Quat rotation;
        Vec3 extent;  // box: half size; sphere: x is the radius; plane: the normal
    };
    static WorldShape ShapeOf(const Collider& newCollider);
    static bool Overlaps(const WorldShape& newA, const WorldShape& newB);

private:
    struct Pair {
        Collider* a;
        Collider* b;
        ObjectHandle aObject;
        ObjectHandle bObject;
    };
    // One counted collider of this step: its place in `colliders`, padded world bounds for the broad phase
    // and what its object makes of contacts.
    struct Entry {
        Vec3 low;
        Vec3 high;
        uint32_t index;
        uint8_t role;
        bool bounded;  // false for planes and shapes with non-finite bounds: tested against every collider
        bool seeks;    // the object listens to any contact or carries a sphere: every reporting pair has one
        bool shaped;   // shapes[index] (and boxExtents[index] for a box) made in this step
        bool kept;     // low, high and bounded came from the box's memo
        bool apart;    // a bounded entry that seeks nothing and lies outside every seeker's bounds
    };
    // A counted box that seeks nothing and whose memo held for its bounds: the walk over the World's
    // colliders passes it by until its object hands it back (a change of position, scale, parent, activity
    // or components, or its destruction); each step joins it to the entries only when it meets the seekers'
    // box.
    struct Parked {
        Vec3 low;
        Vec3 high;
        BoxCollider* box;
        uint8_t role;
        bool bounded;
    };
    // Whether shapes[newA] and shapes[newB] overlap, through the boxes' extents made for this step.
    bool Touch(size_t newA, size_t newB) const;
    // `colliders` and `entries` for this step: the counted colliders of newWorld, in its order, with bounds.
    void MakeEntries(World& newWorld);
    // The padded bounds of entries[newIndex] (or none, for a plane or a shape gone to infinity).
    void MakeBounds(size_t newIndex);
    // Bounds of a box on a root about its origin under a unit rotation, from the box's memo; false for any
    // other.
    static bool UnitRootBounds(const BoxCollider& newBox, Entry& newEntry);
    // The same bounds when the box's memo still holds for them, without making anything: what a lying
    // pickup costs the step each frame. False when they must be made.
    static bool KeptBoxBounds(const BoxCollider& newBox, Entry& newEntry);
    // Parked boxes that meet the seekers' box (all of them, with an unbounded seeker) join `entries` in the
    // World's order; a parked box whose size, centre or turn's length changed is handed back and made an
    // entry afresh.
    void JoinParked(const Vec3& newLow, const Vec3& newHigh, bool newAll);
    void Park(BoxCollider& newBox, uint8_t newRole);
    void Unpark(BoxCollider& newBox);
    // Makes shapes[newIndex] and, for a box, its extent, once per step.
    void EnsureShape(size_t newIndex);
    // Pairs of `entries` whose bounds meet and of which one seeks, into `candidates` (sort and sweep on x
    // over the seekers, each other entry looked up among them).
    void SweepCandidates();
    // Candidates that may report (a trigger, two objects, a listener for the other) and touch, into
    // nowTouching in the order of the colliders' list.
    void NarrowPhase();
    // Last step's touching pairs: a hashed set of their keys.
    void RememberTouching();
    bool TouchedBefore(const Pair& newPair) const;

    std::vector<Collider*> colliders;
    std::vector<WorldShape> shapes;
    // Corners and world bounds of each box in `shapes`, worked out once per step instead of once per pair.
    struct BoxExtent {
        std::array<Vec3, 8> corners;
        Vec3 low;
        Vec3 high;
    };
    std::vector<BoxExtent> boxExtents;
    std::vector<Entry> entries;
    std::vector<Parked> parked;
    // JoinParked: the parked boxes that join this step, and those it hands back.
    struct Joining {
        uint64_t order;
        Parked parked;
        bool kept;  // false: handed back, to be made an entry afresh
    };
    std::vector<Joining> joining;
    std::vector<Entry> joinedEntries;  // JoinParked's scratch, swapped in
    std::vector<Collider*> joinedColliders;
    std::vector<uint32_t> sorted;      // bounded seekers by low x
    std::vector<uint32_t> unbounded;   // the other entries
    std::vector<uint32_t> activeSeek;  // sweep: entries that seek, still open
    std::vector<uint64_t> candidates;  // entry pairs, lower index in the high half
    std::vector<Pair> touching;
    std::vector<Pair> nowTouching;
    std::vector<Pair> began;
    std::vector<uint32_t> touchingSet;  // open addressing over `touching`: its index + 1, 0 for empty
};

/// True when the object carries a SphereCollider (enabled or not).
bool HasSphereCollider(const GameObject& newObject);
/// True when two colliders overlap now (used by the contact step; public for tests).
bool Overlaps(const Collider& newA, const Collider& newB);
