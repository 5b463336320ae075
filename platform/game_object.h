#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/math.h"

/// The layer whose objects ray casts skip.
inline constexpr int kIgnoreRaycastLayer = 2;

/// What an object's components make of trigger contacts, as bits (GameObject::ContactRole).
enum ContactRoleBits : uint8_t {
    kListensToAny = 1,      // a behaviour that reacts to contacts with any object
    kListensToSpheres = 2,  // a behaviour that reacts only to objects carrying a SphereCollider
    kCarriesSphere = 4,     // the object has a SphereCollider (enabled or not)
};

/// A scene object: name, place in the hierarchy, active flag, transform and components. Owned by its World
/// (create with World::CreateObject or World::Instantiate, end with World::Destroy / Destroy()).
///
/// Transform: local position, rotation and scale relative to the parent (the world for a root); the world
/// values are derived through the parents. Under an interface root (a Canvas) the world space is the screen
/// in pixels (origin bottom left, y up), so a widget's world position is a screen point.
class alignas(64) GameObject {
    // What every behaviour step, contact step and draw reads of each object each frame, first and together:
    // with the object aligned to a cache line they are one line (hundreds of pickups lie about at once).
    World* world;
    GameObject* parent = nullptr;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    bool activeSelf = true;
    bool alive = true;
    uint8_t contactRole = 0;
    // Boxes of this object that the contact step has parked: any change to what their bounds come from
    // (position, scale, activity, parent, components, destruction) must hand them back.
    uint8_t parkedBoxes = 0;

public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    /// Layer number; kIgnoreRaycastLayer makes ray casts skip the object's colliders.
    int layer = 0;

    World& GetWorld() const { return *world; }
    ObjectHandle GetHandle() const { return ObjectHandle(this); }

    // --- activity and lifetime
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const {
        // Inline: every behaviour, animator and routine asks each frame.
        for (const GameObject* each = this; each != nullptr; each = each->parent) {
            if (!each->activeSelf) return false;
        }
        return alive;
    }
    /// Activating an object for the first time runs pending Awake steps at once; Start follows as usual.
    void SetActive(bool newActive);
    /// Destroys this object and its descendants (World::Destroy).
    void Destroy();
    /// False from the moment Destroy is called.
    bool IsAlive() const { return alive; }

    // --- hierarchy
    GameObject* Parent() const { return parent; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    GameObject& GetChild(int newIndex) const { return *children.at(static_cast<size_t>(newIndex)); }
    const std::vector<GameObject*>& Children() const { return children; }
    /// Moves the object under newParent (nullptr: a root), as the last child. With newKeepWorld the world
    /// position, rotation and scale stay as they were; otherwise the local values stay.
    void SetParent(GameObject* newParent, bool newKeepWorld = true);
    /// Place among the siblings (roots: among the roots), from 0.
    int SiblingIndex() const;
    void SetSiblingIndex(int newIndex);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The descendant at a relative path of child names ("MenuPart/LevelBar/Text"), inactive ones included;
    /// the first child of each name wins. nullptr when there is none.
    GameObject* Find(std::string_view newPath) const;
    /// Names from the root down to this object, joined by "/".
    std::string Path() const;

    // --- transform
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vec3& newPosition) {
        localPosition = newPosition;
        HandBackBoxes();
    }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quat& newRotation) { localRotation = newRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vec3& newScale) {
        localScale = newScale;
        HandBackBoxes();
    }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& newDegrees) { localRotation = Quat::Euler(newDegrees); }

    Vec3 Position() const;
    void SetPosition(const Vec3& newPosition);
    Quat Rotation() const;
    void SetRotation(const Quat& newRotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& newDegrees) { SetRotation(Quat::Euler(newDegrees)); }
    /// World scale as the product of the local scales (ignores skew from rotated non-uniform parents).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    /// Turns the object so that its forward axis points along newDirection (up as near world up as can be).
    void LookAlong(const Vec3& newDirection, const Vec3& newUp = Vec3::Up());
    /// Turns the object so that its forward axis points at a world point.
    void LookAt(const Vec3& newPoint, const Vec3& newUp = Vec3::Up()) {
        LookAlong(newPoint - Position(), newUp);
    }
    /// Rotates by Euler angles in degrees about the object's own axes (z, then x, then y).
    void Rotate(const Vec3& newDegrees);
    /// Local point to world point, and back.
    Vec3 TransformPoint(const Vec3& newLocal) const;
    /// Local points to world points in place, going up the parents once for all of them.
    void TransformPoints(std::span<Vec3> newPoints) const;
    Vec3 InverseTransformPoint(const Vec3& newWorld) const;

    // --- components
    /// Adds a component constructed from newArgs. A Behaviour added to a live, active object outside
    /// template building gets its Awake at once; its Start comes at the next start-up phase.
    template <class T, class... Args>
    T& AddComponent(Args&&... newArgs) {
        static_assert(std::is_base_of_v<Component, T>);
        auto made = std::make_unique<T>(std::forward<Args>(newArgs)...);
        T& result = *made;
        Attach(std::move(made), ContactRoleOf<T>());
        return result;
    }
    /// The first component of type T (or derived) on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& each : components) {
            if (auto* found = CastTo<T>(each.get())) return found;
        }
        return nullptr;
    }
    /// Every component of type T on this object, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& each : components) {
            if (auto* found = CastTo<T>(each.get())) result.push_back(found);
        }
        return result;
    }
    /// The first T on this object or its descendants in hierarchy order (depth first, parents first,
    /// siblings in order); inactive descendants are skipped unless newIncludeInactive.
    template <class T>
    T* GetComponentInChildren(bool newIncludeInactive = false) const {
        T* result = nullptr;
        Walk(newIncludeInactive, [&](const GameObject& each) {
            result = each.GetComponent<T>();
            return result == nullptr;
        });
        return result;
    }
    /// Every T on this object and its descendants in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool newIncludeInactive = false) const {
        std::vector<T*> result;
        Walk(newIncludeInactive, [&](const GameObject& each) {
            for (const auto& component : each.components) {
                if (auto* found = CastTo<T>(component.get())) result.push_back(found);
            }
            return true;
        });
        return result;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    /// ContactRoleBits of the components added so far (components are never removed); for the contact step.
    uint8_t ContactRole() const { return contactRole; }

    /// Visits this object and its descendants in hierarchy order while newVisit returns true; inactive
    /// objects (and their subtrees) are skipped unless newIncludeInactive. Returns false if stopped.
    template <class F>
    bool Walk(bool newIncludeInactive, F&& newVisit) const {
        if (!newIncludeInactive && !activeSelf) return true;
        if (!newVisit(*this)) return false;
        for (GameObject* child : children) {
            if (!child->Walk(newIncludeInactive, newVisit)) return false;
        }
        return true;
    }

private:
    friend class World;
    friend class ObjectHandle;
    friend class Physics;
    // A parked box's bounds hold while its object's placement stays as it was: this hands the boxes back to
    // the contact step when it does not.
    void HandBackBoxes() {
        if (parkedBoxes != 0) UnparkBoxes();
    }
    void UnparkBoxes();
    // dynamic_cast, with quick answers: a component that is exactly a T (most lookups name the class
    // itself), and a class already known not to be a T (a failed cast compares class names all the way up
    // the class tree, and lookups walk past several components).
    template <class T>
    T* CastTo(Component* newComponent) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            const std::type_info& type = typeid(*newComponent);
            if (&type == &typeid(T)) return static_cast<T*>(newComponent);
            if (!IsKindOf(*newComponent, type, typeid(T), &Converts<T>)) return nullptr;
        }
        return dynamic_cast<T*>(newComponent);
    }
    template <class T>
    static bool Converts(const Component& newComponent) {
        if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
            return true;  // Component itself (or a base of it): every component is one
        } else {
            return dynamic_cast<const T*>(&newComponent) != nullptr;
        }
    }
    // newConverts' answer for newComponent, of class newType: remembered per pair of classes, as it depends on
    // nothing else, in a small table per thread (a cache) indexed by the two; a pair that meets another's
    // entry is worked out again and takes it over. Inline: most component lookups pass a few other classes.
    static bool IsKindOf(const Component& newComponent, const std::type_info& newType,
                         const std::type_info& newTarget, bool (*newConverts)(const Component&)) {
        struct Answer {
            const std::type_info* type;
            const std::type_info* target;
            bool answer;
        };
        static thread_local std::array<Answer, 256> answers{};
        const auto mix =
            (reinterpret_cast<uintptr_t>(&newType) >> 3) ^ (reinterpret_cast<uintptr_t>(&newTarget) >> 5);
        Answer& entry = answers[(mix ^ (mix >> 8)) % answers.size()];
        if (entry.type != &newType || entry.target != &newTarget)
            entry = {&newType, &newTarget, newConverts(newComponent)};
        return entry.answer;
    }
    // The contact role a component of class T brings: known from the class alone, as a class that does not
    // override OnTriggerEnter names the base's member.
    template <class T>
    static constexpr uint8_t ContactRoleOf() {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            if constexpr (std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>) {
                return 0;
            } else {
                return T::kContactsFrom == Behaviour::ContactsFrom::SphereCarriers ? kListensToSpheres
                                                                                   : kListensToAny;
            }
        } else {
            return 0;
        }
    }
    GameObject(World& newWorld, std::string newName);
    // Frees the components and makes the object as new (no name, no parent, no children), keeping the
    // memory of its lists for the next object the World makes in its place.
    void Recycle();
    void Attach(std::unique_ptr<Component> newComponent, uint8_t newContactRole);

    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    uint32_t slot = 0;
    uint32_t generation = 0;
    // The creation order of its first behaviour (none: the largest): where the World's update list needs
    // looking at once it is destroyed.
    unsigned long long firstBehaviourOrder = UINT64_MAX;
};
