/*
 * Tracks an object's state name and clock, running the optional poser after each change.
 */
#include "platform/animator.h"

void Animator::Play(std::string_view newState, int newLayer, float newNormalizedTime) {
    (void)newLayer;
    state = std::string(newState);
    // Half of a 2-second state starts at 1 second.
    timeInState = newNormalizedTime * stateLength;
    ++playCount;
    if (poser) poser(*this);
}

void Animator::Advance(float newDeltaTime) {
    timeInState += newDeltaTime * speed;
    if (poser) poser(*this);
}
