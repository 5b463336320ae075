#pragma once

#include "platform/behaviour.h"

/// Scatters sparks ("Effects/Laser", made children of this object) around the shot effect: one in the first
/// active frame, then one each time `time` seconds have run down (at most one per frame; time left over is
/// dropped). Stands still while the object is hidden.
class LaserEffect : public Behaviour {
public:
    /// Interval between sparks in seconds (the gun sets it).
    float time = 0.0f;

    void Update() override;

    float CurrentTime() const { return currentTime; }

private:
    float currentTime = 0.0f;
};
