/*
 * Links components to their World: allocation asks the current World for its pool, while the calls
 * on a live component go through its owner object.
 */
#include "platform/behaviour.h"

#include "platform/world.h"

void* Component::operator new(std::size_t newSize) {
    World* world = World::Current();
    return ComponentPool::Allocate(world != nullptr ? &world->GetComponentPool() : nullptr, newSize);
}

// The pool is found through the block's header, so the current World may differ by now.
void Component::operator delete(void* newBlock, std::size_t newSize) noexcept {
    ComponentPool::Release(newBlock, newSize);
}

World& Component::GetWorld() const {
    return owner->GetWorld();
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && Object().IsAlive() && Object().ActiveInHierarchy();
}

RoutineBuilder Behaviour::StartRoutine() {
    return GetWorld().StartRoutine(*this);
}

float Behaviour::DeltaTime() const {
    return GetWorld().DeltaTime();
}
