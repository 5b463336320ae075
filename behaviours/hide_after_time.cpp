/*
 * Hides an object when its countdown runs out; Begin also records the current frame, so that
 * Update can decline to hide in it.
 */
#include "behaviours/hide_after_time.h"

#include "platform/game_object.h"
#include "platform/world.h"

void HideAfterTime::Begin(float newSpeed) {
    currentTime = time / newSpeed;
    const World& world = GetWorld();
    beganInFrame = world.InFrame() ? world.FrameCount() : -1;
}

void HideAfterTime::Update() {
    currentTime = currentTime - DeltaTime();
    if (currentTime <= 0.0f && GetWorld().FrameCount() != beganInFrame) Object().SetActive(false);
}
