#include "behaviours/forever_rotate.h"

#include <algorithm>
#include <array>

#include "platform/game_object.h"

namespace {

// The turns of the last few steps asked for, each step compared bit for bit (0 and -0, whose turns differ in
// the sign of a zero, are different steps). Spinners of one kind (every coin) turn by the same quaternion
// at a steady frame time: kept here once rather than in each spinner, whose step then reads one cache line.
// A cache, not state: the turn is the same without it.
struct KnownTurn {
    Vec3 step;
    Quat turn;
};

const Quat& TurnOf(const Vec3& newStep) {
    struct Known {
        std::array<KnownTurn, 8> turns{};
        size_t count = 0;
        size_t next = 0;
        size_t hit = 0;  // the last one found: runs of spinners of one kind ask for it again and again
    };
    thread_local Known known;
    if (known.count > 0 && SameBits(known.turns[known.hit].step, newStep)) return known.turns[known.hit].turn;
    for (size_t i = 0; i < known.count; ++i) {
        if (SameBits(known.turns[i].step, newStep)) return known.turns[known.hit = i].turn;
    }
    known.hit = known.next;
    known.next = (known.next + 1) % known.turns.size();
    known.count = std::min(known.count + 1, known.turns.size());
    known.turns[known.hit] = {newStep, Quat::Euler(newStep)};
    return known.turns[known.hit].turn;
}

}  // namespace

void ForeverRotate::Update() {
    const float frameTime = DeltaTime();
    const Vec3 step{angularVelocity.x * frameTime, angularVelocity.y * frameTime,
                    angularVelocity.z * frameTime};
    // As GameObject::Rotate turns, without working out the same Euler turn (three sines, three cosines)
    // every frame.
    GameObject& object = Object();
    object.SetLocalRotation((object.LocalRotation() * TurnOf(step)).Normalized());
}
