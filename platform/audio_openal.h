#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

/// The audio device over OpenAL Soft (emscripten's OpenAL on the web).
///
/// It opens the default output device. When there is none (no sound card, a CI machine, a container) it falls
/// back to OpenAL Soft's loopback device, which mixes into nothing, so the same calls run and the game plays
/// silently without errors; if even that is missing every call is a no-op. One line in the log says which.
class OpenAlAudioDevice : public AudioDevice {
public:
    /// With `newSilent` the default device is not tried and the silent fallback is used at once.
    explicit OpenAlAudioDevice(bool newSilent = false);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    /// True when sound reaches a real output device.
    bool IsAudible() const { return audible; }
    /// True when OpenAL is running (a real device or the loopback one), false when every call is a no-op.
    bool IsOpen() const { return context != nullptr; }
    /// What was opened, for the log: the device's name, or how it plays silently.
    const std::string& Description() const { return description; }

    int Play(const AudioClip& newClip, float newPitch, float newVolume) override;
    void Stop(int newVoice) override;
    void SetVoice(int newVoice, float newPitch, float newVolume) override;
    void SetListenerVolume(float newVolume) override;

    /// Voices started and not yet stopped or replaced (the loopback device never finishes a sound by itself).
    int ActiveVoices() const;
    /// The OpenAL error state after the last call: 0 when every call so far succeeded.
    int LastError() const { return lastError; }

private:
    struct Voice {
        unsigned source = 0;
        int id = 0;  // 0: free
        std::uint64_t started = 0;
    };
    struct Buffer {
        unsigned buffer = 0;
        const float* data = nullptr;
        std::size_t size = 0;
    };

    bool OpenDefault();
    bool OpenLoopback();
    void CreateSources();
    unsigned BufferFor(const AudioClip& newClip);
    Voice* Find(int newVoice);
    void Check();
    void Use() const;

    void* device = nullptr;   // ALCdevice
    void* context = nullptr;  // ALCcontext
    bool audible = false;
    std::string description;
    std::vector<Voice> voices;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    int nextVoice = 1;
    std::uint64_t playCount = 0;
    int lastError = 0;
};
