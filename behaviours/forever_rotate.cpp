#include "behaviours/forever_rotate.h"

#include "platform/game_object.h"

void ForeverRotate::Update() {
    const float frameTime = DeltaTime();
    Object().Rotate(
        {angularVelocity.x * frameTime, angularVelocity.y * frameTime, angularVelocity.z * frameTime});
}
