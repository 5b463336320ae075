#pragma once

#include <cstdint>

class GameObject;
class World;

/// A reference to a scene object that goes empty the moment the object is destroyed (index + generation in
/// the World's slot table). Hold objects through handles, never through raw pointers kept across frames.
class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(const GameObject* newObject);

    /// The object, or nullptr once it is destroyed (or for an empty handle, or another World's object).
    GameObject* Get() const;
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    GameObject* operator->() const { return Get(); }
    GameObject& operator*() const { return *Get(); }
    /// Makes the handle empty.
    void Reset() { *this = ObjectHandle(); }

    /// Two handles are equal when they name the same object; every empty or dead handle equals every other.
    friend bool operator==(const ObjectHandle& newA, const ObjectHandle& newB);

    uint32_t Index() const { return index; }
    uint32_t Generation() const { return generation; }

private:
    uint32_t worldSerial = 0;
    uint32_t index = 0;
    uint32_t generation = 0;
};
