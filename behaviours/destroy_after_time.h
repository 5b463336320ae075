#pragma once

#include "platform/behaviour.h"

/// Destroys the object in the first frame that begins with `time` <= 0; `time` is counted down in place after
/// the test, so the object goes one frame after the countdown crosses 0.
class DestroyAfterTime : public Behaviour {
public:
    float time = 0.0f;

    void Update() override;
};
