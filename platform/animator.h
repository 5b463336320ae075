#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/component.h"

/// Animation state of an object: which named state plays, since when, how fast. The World advances
/// `TimeInState` by scaled frame time × speed each frame; renderers (and content's pose code) read it.
class Animator : public Component {
public:
    bool enabled = true;
    /// Playback speed factor.
    float speed = 1.0f;
    /// Length of one run of each state in seconds (content sets it; 0: unknown).
    float stateLength = 0.0f;

    /// Restarts newState from its start (layer is accepted for the common call shape; only layer 0 exists).
    void Play(std::string_view newState, int newLayer = 0, float newNormalizedTime = 0.0f);
    const std::string& CurrentState() const { return state; }
    /// Seconds since the state (re)started, times speed.
    float TimeInState() const { return timeInState; }
    /// Times the state was (re)started (renderers reset their pose when it changes).
    int PlayCount() const { return playCount; }

    /// Optional pose code (content): called by the World after each advance, e.g. to move child objects for
    /// the current state and time.
    std::function<void(Animator&)> poser;

    /// Called by World::Frame with the scaled frame time.
    void Advance(float newDeltaTime);

private:
    std::string state;
    float timeInState = 0.0f;
    int playCount = 0;
};
