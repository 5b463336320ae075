#pragma once

#include <cstdint>
#include <vector>

/// Waveform of one synthesiser voice.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// One sound event: an oscillator or noise source with a pitch glide, an envelope and filters.
/// Times are seconds from the start of the sound; frequencies are in Hz.
struct Voice {
    Wave wave = Wave::Sine;
    float start = 0.0f;
    float length = 0.2f;
    float volume = 1.0f;
    float freqStart = 440.0f;  // glides exponentially to freqEnd over the voice
    float freqEnd = 440.0f;
    float attack = 0.002f;      // linear rise
    float decay = 0.0f;         // exponential fall time constant after the attack; 0 holds the level
    float lowpassStart = 0.0f;  // cutoff of a two-pole low-pass, gliding to lowpassEnd; 0 means none
    float lowpassEnd = 0.0f;
    float highpass = 0.0f;     // cutoff of a one-pole high-pass; 0 means none
    float vibratoRate = 0.0f;  // pitch wobble, Hz, and its depth as a fraction of the frequency
    float vibratoDepth = 0.0f;
    float tremoloRate = 0.0f;  // volume wobble, Hz, and its depth 0..1
    float tremoloDepth = 0.0f;
    float jitter = 0.0f;  // random pitch steps every 10 ms, as a fraction of the frequency (crackle)
};

/// Mixes voices into a mono buffer and normalises it; deterministic for a given seed.
class Synth {
public:
    Synth(float newSeconds, int newSampleRate, std::uint32_t newSeed);

    void Add(const Voice& newVoice);
    /// A feedback delay over the whole mix, for room and tail.
    void Echo(float newDelay, float newFeedback);
    /// The mix scaled so that its loudest sample is `newPeak` of full scale (samples in -1..1).
    std::vector<float> Finish(float newPeak = 0.9f) const;

    int SampleRate() const { return sampleRate; }

private:
    float Random();  // uniform in [-1, 1]

    int sampleRate;
    std::uint32_t state;
    std::vector<float> mix;
};
