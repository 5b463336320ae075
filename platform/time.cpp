/*
 * Forwards to whichever World is current at each call, keeping no state, with fixed fallbacks when
 * there is none.
 */
#include "platform/time.h"

#include "platform/world.h"

float Time::DeltaTime() {
    return World::Current() != nullptr ? World::Current()->DeltaTime() : 0.0f;
}

float Time::SinceStart() {
    return World::Current() != nullptr ? World::Current()->Time() : 0.0f;
}

float Time::Scale() {
    return World::Current() != nullptr ? World::Current()->TimeScale() : 1.0f;
}

// With no current World the value is dropped; a World made later starts at 1.
void Time::SetScale(float newScale) {
    if (World* world = World::Current()) world->SetTimeScale(newScale);
}

long long Time::FrameCount() {
    return World::Current() != nullptr ? World::Current()->FrameCount() : 0;
}
