#include "behaviours/forever_rotate.h"

#include <cstring>

#include "platform/game_object.h"

namespace {

// Bit for bit, so 0 and -0 (whose turns differ in the sign of a zero) count as different steps.
bool SameBits(const Vec3& newA, const Vec3& newB) {
    const float a[3] = {newA.x, newA.y, newA.z};
    const float b[3] = {newB.x, newB.y, newB.z};
    return std::memcmp(a, b, sizeof a) == 0;
}

}  // namespace

void ForeverRotate::Update() {
    const float frameTime = DeltaTime();
    const Vec3 step{angularVelocity.x * frameTime, angularVelocity.y * frameTime,
                    angularVelocity.z * frameTime};
    // As GameObject::Rotate turns, without working out the same Euler turn (three sines, three cosines)
    // every frame.
    if (!hasTurn || !SameBits(step, lastStep)) {
        lastStep = step;
        lastTurn = Quat::Euler(step);
        hasTurn = true;
    }
    GameObject& object = Object();
    object.SetLocalRotation((object.LocalRotation() * lastTurn).Normalized());
}
