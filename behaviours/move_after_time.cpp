/*
 * Moves an object once per Begin, in the frame its countdown reaches zero, then stays idle.
 */
#include "behaviours/move_after_time.h"

#include "platform/game_object.h"

void MoveAfterTime::Update() {
    if (!(currentTime > 0.0f)) return;
    currentTime = currentTime - DeltaTime();
    if (currentTime <= 0.0f) Object().SetPosition(target);
}
