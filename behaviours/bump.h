#pragma once

#include "platform/behaviour.h"

/// A short swell of the object's local scale: `Play` grows it by `amount` and back over `time` seconds (a
/// half sine), ending at scale one. A new Play restarts the swell from where it stands.
class Bump : public Behaviour {
public:
    float amount = 0.18f;
    float time = 0.22f;

    void Update() override;
    void Play();
    bool IsPlaying() const { return playing; }

private:
    float elapsed = 0.0f;
    bool playing = false;
};
