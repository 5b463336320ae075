#pragma once

#include <memory>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/component.h"

/// What plays sound: implemented by the OpenAL backend (render/ or app/); the World may have none (headless,
/// tests), and everything still runs. Voice ids are the device's own; 0 means none.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts newClip from its beginning at a pitch (playback speed) and volume (0..1, before the listener).
    virtual int Play(const AudioClip& newClip, float newPitch, float newVolume) = 0;
    virtual void Stop(int newVoice) = 0;
    /// Changes a playing voice's pitch and volume.
    virtual void SetVoice(int newVoice, float newPitch, float newVolume) = 0;
    /// The global listener volume (0..1).
    virtual void SetListenerVolume(float newVolume) = 0;
};

/// Plays one clip at a time. Whether it is playing is tracked by the engine itself on the unscaled frame time
/// (clip length ÷ pitch), so headless runs and tests see the same as a real device.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    /// Playback speed; 1 is the clip's own.
    float pitch = 1.0f;
    float volume = 1.0f;
    bool loop = false;
    /// Start playing when the object is created.
    bool playOnAwake = false;

    /// Starts the clip from its beginning (a playing clip restarts).
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    /// Seconds into the clip (at its own speed).
    float PlaybackTime() const { return position; }

    ~AudioSource() override;

private:
    friend class Audio;
    bool playing = false;
    float position = 0.0f;
    int voice = 0;
    float sentPitch = 0.0f;
    float sentVolume = 0.0f;
    bool awakeDone = false;
};

/// The World's audio state: listener volume and the (optional) device.
class Audio {
public:
    /// The global listener volume, 0..1.
    float ListenerVolume() const { return listenerVolume; }
    void SetListenerVolume(float newVolume);
    /// nullptr for no device. The World does not own it.
    void SetDevice(AudioDevice* newDevice);
    AudioDevice* Device() const { return device; }

    /// Called by World::Frame with the unscaled frame time: advances play positions, passes pitch and volume
    /// changes to the device.
    void Step(World& newWorld, float newUnscaledDt);
    /// Called by AudioSource.
    void Start(AudioSource& newSource);
    void Stop(AudioSource& newSource);

private:
    float listenerVolume = 1.0f;
    AudioDevice* device = nullptr;
};

/// The current World's listener volume (for game code).
namespace AudioListener {
float Volume();
void SetVolume(float newVolume);
}  // namespace AudioListener
