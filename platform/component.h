#pragma once

#include <cstddef>

#include "platform/object_handle.h"

/// A part of a scene object: data (renderers, widgets, colliders) or behaviour. Owned by its object, created
/// with GameObject::AddComponent and freed with it; never removed from a live object.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Components are made and freed by the thousand (every shot makes several): their memory comes from the
    // current World's ComponentPool and goes back to it.
    static void* operator new(std::size_t newSize);
    static void operator delete(void* newBlock, std::size_t newSize) noexcept;

    /// The object this component belongs to.
    GameObject& Object() const { return *owner; }
    /// The World of that object.
    World& GetWorld() const;

private:
    friend class GameObject;
    GameObject* owner = nullptr;
};

/// A typed reference to a component; it goes empty with the component's object. Components are never
/// removed from a live object, so the pointer is valid exactly while the object lives.
template <class T>
class Handle {
public:
    Handle() = default;
    // A component converts to its handle, so `Handle<Text> label = object.GetComponent<Text>();` reads well.
    Handle(T* newComponent)  // NOLINT(google-explicit-constructor)
        : object(newComponent ? ObjectHandle(&newComponent->Object()) : ObjectHandle()),
          component(newComponent) {}
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    /// The component, or nullptr once its object is destroyed.
    T* Get() const { return object.IsAlive() ? component : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Handle(); }
    /// The handle of the component's object.
    const ObjectHandle& Object() const { return object; }

    friend bool operator==(const Handle& newA, const Handle& newB) { return newA.Get() == newB.Get(); }

private:
    ObjectHandle object;
    T* component = nullptr;
};
