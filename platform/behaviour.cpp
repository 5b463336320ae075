#include "platform/behaviour.h"

#include "platform/world.h"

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
