/*
 * Names a game object by world serial, slot and generation, and looks it up afresh on each Get.
 */
#include "platform/object_handle.h"

#include "platform/world.h"

ObjectHandle::ObjectHandle(const GameObject* newObject) {
    if (newObject == nullptr || !newObject->IsAlive()) return;
    worldSerial = newObject->GetWorld().Serial();
    index = newObject->slot;
    generation = newObject->generation;
}

GameObject* ObjectHandle::Get() const {
    if (generation == 0) return nullptr;
    const World* world = World::Current();
    if (world == nullptr || world->Serial() != worldSerial) return nullptr;
    return world->Resolve(index, generation);
}

bool operator==(const ObjectHandle& newA, const ObjectHandle& newB) {
    // Compares what both resolve to now, so two handles that yield null are equal.
    return newA.Get() == newB.Get();
}
