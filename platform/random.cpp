/*
 * Turns a 32-bit seed into a repeatable stream of numbers. Seed fills the four state words,
 * NextBits steps them, and Value and both Range overloads draw through it, so an extra draw shifts
 * the results after it.
 */
#include "platform/random.h"

#include <algorithm>

namespace {

// k must stay within 1 to 31, as shifting by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// splitmix32 spreads a small seed over the whole state.
uint32_t SplitMix(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::Seed(uint32_t newSeed) {
    uint32_t x = newSeed;
    for (uint32_t& each : state) each = SplitMix(x);
    // An all-zero state would yield zeros forever.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::NextBits() {
    // xoshiro128**
    const uint32_t result = Rotl(state[1] * 5u, 7) * 9u;
    const uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextBits() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float newMin, float newMax) {
    const float low = std::min(newMin, newMax);
    const float high = std::max(newMin, newMax);
    const float value = newMin + (newMax - newMin) * Value();
    return std::clamp(value, low, high);
}

int Random::Range(int newMin, int newMax) {
    // Returns without drawing, so the sequence does not advance.
    if (newMax <= newMin) return newMin;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(newMax) - newMin);
    // The product's high half is below span: with span 10, bits 0x80000000 give 5.
    const uint64_t offset = (static_cast<uint64_t>(NextBits()) * span) >> 32;
    return static_cast<int>(newMin + static_cast<int64_t>(offset));
}
