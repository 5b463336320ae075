/*
 * Runs a per-frame countdown that destroys its object; a time left at 0 does so in the first
 * Update.
 */
#include "behaviours/destroy_after_time.h"

#include "platform/game_object.h"

void DestroyAfterTime::Update() {
    if (time <= 0.0f) Object().Destroy();
    time = time - DeltaTime();
}
