/*
 * Mixes synthetic voices into one mono buffer of samples. The constructor fixes the length, rate
 * and noise seed, Add sums a voice into the buffer, Echo feeds the buffer back into itself, and
 * Finish returns a scaled copy. Voices draw from one random state, so the order of Add calls
 * affects the noise as well as what an echo covers.
 */
#include "content/art/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TwoPi = 6.2831853f;

// Expects a phase from 0 up to 1 and returns -1 to 1. Noise gives 0 here because Add draws it from
// Random instead.
float Oscillator(Wave newWave, float newPhase) {
    switch (newWave) {
        case Wave::Sine:
            return std::sin(newPhase * TwoPi);
        case Wave::Square:
            return newPhase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * newPhase - 1.0f;
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(newPhase - 0.5f);
        case Wave::Noise:
            break;
    }
    return 0.0f;
}

// Coefficient of a one-pole filter for a cutoff in Hz.
float PoleCoefficient(float newCutoff, int newRate) {
    // At 22050 samples per second a cutoff of 1000 Hz gives about 0.25: the filter moves a quarter
    // of the way to its input per sample.
    return 1.0f - std::exp(-TwoPi * newCutoff / static_cast<float>(newRate));
}

}  // namespace

Synth::Synth(float newSeconds, int newSampleRate, std::uint32_t newSeed)
    : sampleRate(newSampleRate),
      state(newSeed == 0 ? 0x9E3779B9u : newSeed),
      mix(static_cast<std::size_t>(std::ceil(newSeconds * static_cast<float>(newSampleRate))), 0.0f) {}

// Returns -1 to 1. The state must never be 0, since the shifts would keep it there, which is why
// the constructor replaces a zero seed.
float Synth::Random() {
    // xorshift32: cheap, repeatable and good enough for noise.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

void Synth::Add(const Voice& newVoice) {
    const auto rate = static_cast<float>(sampleRate);
    const auto first = static_cast<std::size_t>(std::max(0.0f, newVoice.start * rate));
    const auto count = static_cast<std::size_t>(std::max(0.0f, newVoice.length * rate));
    // Whatever runs past the end of the buffer is dropped.
    const std::size_t last = std::min(mix.size(), first + count);
    if (count == 0) return;
    const float release = std::min(0.005f, newVoice.length * 0.5f);  // end without a click
    // Glides and decays advance by a constant factor per sample, so no pow or exp runs per sample.
    const float perSample = 1.0f / static_cast<float>(count);
    // The start frequency is a divisor, so it must not be 0 even for a steady tone.
    const float freqStep = std::pow(newVoice.freqEnd / newVoice.freqStart, perSample);
    const bool lowpass = newVoice.lowpassStart > 0.0f;
    const float cutoffStep =
        lowpass ? std::pow(newVoice.lowpassEnd / newVoice.lowpassStart, perSample) : 1.0f;
    const float decayStep = newVoice.decay > 0.0f ? std::exp(-1.0f / (newVoice.decay * rate)) : 1.0f;
    const float highK =
        newVoice.highpass > 0.0f ? 1.0f - PoleCoefficient(newVoice.highpass, sampleRate) : 0.0f;
    // 220 samples at a rate of 22050. With jitter in use the rate must be at least 100, or the
    // step would be 0.
    const auto jitterStep = static_cast<std::size_t>(0.01f * rate);
    float glide = newVoice.freqStart;
    float cutoff = newVoice.lowpassStart;
    float lowK = lowpass ? PoleCoefficient(cutoff, sampleRate) : 1.0f;
    float decayLevel = 1.0f;
    float phase = 0.0f;
    float low1 = 0.0f, low2 = 0.0f, highState = 0.0f, lastIn = 0.0f;
    float jitterFactor = 1.0f;
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t n = i - first;
        const float t = static_cast<float>(n) / rate;
        if (newVoice.jitter > 0.0f && n % jitterStep == 0) jitterFactor = 1.0f + Random() * newVoice.jitter;
        float freq = glide * jitterFactor;
        glide *= freqStep;
        if (newVoice.vibratoDepth > 0.0f)
            freq *= 1.0f + newVoice.vibratoDepth * std::sin(TwoPi * newVoice.vibratoRate * t);
        phase += freq / rate;
        phase -= std::floor(phase);
        float sample = newVoice.wave == Wave::Noise ? Random() : Oscillator(newVoice.wave, phase);
        if (lowpass) {
            // The coefficient needs an exp, so it is refreshed every 16 samples while the cutoff
            // itself glides on each one.
            if (n % 16 == 0) lowK = PoleCoefficient(cutoff, sampleRate);
            cutoff *= cutoffStep;
            low1 += (sample - low1) * lowK;
            // A second pole in series makes the cut steeper than one alone.
            low2 += (low1 - low2) * lowK;
            sample = low2;
        }
        if (highK > 0.0f) {
            highState = highK * (highState + sample - lastIn);
            lastIn = sample;
            sample = highState;
        }
        float envelope = 1.0f;
        if (t < newVoice.attack) {
            envelope = t / newVoice.attack;
        } else {
            envelope = decayLevel;
            // The decay stands still during the attack, so it starts from full level.
            decayLevel *= decayStep;
        }
        const float left = newVoice.length - t;
        // Scales the last 5 ms, or half of a very short voice, down toward zero.
        if (left < release) envelope *= left / release;
        if (newVoice.tremoloDepth > 0.0f)
            envelope *=
                1.0f - newVoice.tremoloDepth * (0.5f + 0.5f * std::sin(TwoPi * newVoice.tremoloRate * t));
        mix[i] += sample * envelope * newVoice.volume;
    }
}

void Synth::Echo(float newDelay, float newFeedback) {
    const auto delay = static_cast<std::size_t>(newDelay * static_cast<float>(sampleRate));
    if (delay == 0) return;
    // Going forward reads samples that already carry echo, so repeats build up: a feedback of 0.25
    // gives 0.25, then 0.0625.
    for (std::size_t i = delay; i < mix.size(); ++i) mix[i] += mix[i - delay] * newFeedback;
}

std::vector<float> Synth::Finish(float newPeak) const {
    float loudest = 0.0f;
    for (float s : mix) loudest = std::max(loudest, std::fabs(s));
    // A silent mix gets a gain of 0, which avoids dividing by zero.
    const float gain = loudest > 0.0f ? newPeak / loudest : 0.0f;
    std::vector<float> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // The tail fades to zero so a sound that is cut or looped never clicks.
        const float fade =
            std::min(1.0f, static_cast<float>(mix.size() - i) / (0.004f * static_cast<float>(sampleRate)));
        pcm[i] = std::clamp(mix[i] * gain * fade, -1.0f, 1.0f);
    }
    return pcm;
}
