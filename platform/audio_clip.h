#pragma once

#include <string>
#include <vector>

/// A sound made by code: mono 32-bit float samples in -1..1.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    /// Length in seconds at pitch 1.
    float Length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};
