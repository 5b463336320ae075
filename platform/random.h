#pragma once

#include <cstdint>

/// Seeded random numbers, the same sequence on every platform for the same seed (xoshiro128**).
class Random {
public:
    explicit Random(uint32_t newSeed = 1) { Seed(newSeed); }
    void Seed(uint32_t newSeed);

    /// A float in the closed range [newMin, newMax] (either order; equal ends give that value).
    float Range(float newMin, float newMax);
    /// An integer in the half-open range [newMin, newMax); newMax <= newMin gives newMin.
    int Range(int newMin, int newMax);
    /// A float in [0, 1], both ends included.
    float Value();
    uint32_t NextBits();

private:
    uint32_t state[4] = {};
};
