/*
 * Plays clips through OpenAL on a fixed pool of sources. The constructor tries the default device,
 * then a silent loopback device; if both fail, context stays null and Play returns 0. Play picks a
 * source, gets the clip's buffer from BufferFor and gives out a new id, which Stop and SetVoice
 * turn back into a source through Find. OpenAL calls act on the current context, so the public
 * calls go through Use first, and Check keeps the last error seen.
 */
#include "platform/audio_openal.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/log.h"

#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Enough for ten guns, their effects and the interface sounds at once; the oldest voice gives way after that.
constexpr int VoiceCount = 32;

ALCdevice* AsDevice(void* newDevice) {
    return static_cast<ALCdevice*>(newDevice);
}
ALCcontext* AsContext(void* newContext) {
    return static_cast<ALCcontext*>(newContext);
}

#ifndef __EMSCRIPTEN__
// Probing for a sound card makes ALSA print several lines of its own to stderr on a machine without one;
// while the default device is tried those go nowhere, and the log says in one line what happened instead.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered is written out while stderr still points to its real target.
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        // Redirects only if the original was saved, as it could not be restored otherwise. After
        // dup2 the extra descriptor is no longer needed and is closed.
        if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Flushes before restoring, so that anything buffered during the probe still goes to
        // /dev/null.
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};
#endif

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice(bool newSilent) {
    if (!newSilent && OpenDefault()) {
        audible = true;
        Log::Info("audio: playing on " + description);
    } else if (OpenLoopback()) {
        Log::Info("audio: no sound device could be opened; the game plays silently");
    } else {
        description = "no audio (OpenAL unavailable)";
        Log::Info("audio: OpenAL is unavailable; the game plays silently");
        return;
    }
    CreateSources();
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (context != nullptr) {
        Use();
        // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
        // attached to a source. The context is then released and destroyed before its device is
        // closed.
        for (Voice& voice : voices) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
        for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.buffer);
        if (alcGetCurrentContext() == AsContext(context)) alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(context));
    }
    if (device != nullptr) alcCloseDevice(AsDevice(device));
}

bool OpenAlAudioDevice::OpenDefault() {
    ALCdevice* opened = nullptr;
    {
#ifndef __EMSCRIPTEN__
        // Lives only for this block, so stderr is back before anything else is reported.
        QuietStderr quiet;
#endif
        opened = alcOpenDevice(nullptr);
    }
    if (opened == nullptr) return false;
    ALCcontext* made = alcCreateContext(opened, nullptr);
    if (made == nullptr || alcMakeContextCurrent(made) != ALC_TRUE) {
        if (made != nullptr) alcDestroyContext(made);
        alcCloseDevice(opened);
        return false;
    }
    // The members are set only after every step has succeeded; a failed attempt cleans up after
    // itself and leaves them untouched for the loopback attempt.
    device = opened;
    context = made;
    const ALCchar* name = alcGetString(opened, ALC_DEVICE_SPECIFIER);
    description = name != nullptr ? name : "the default sound device";
    return true;
}

bool OpenAlAudioDevice::OpenLoopback() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    // Loopback is an OpenAL Soft extension, so its presence is tested and its entry point fetched
    // at run time. Such a device mixes to memory on request instead of to a sound card, which lets
    // the rest of the class make the same calls.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return false;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (openLoopback == nullptr) return false;
    ALCdevice* opened = openLoopback(nullptr);
    if (opened == nullptr) return false;
    // With no hardware to take a format from, a loopback context must be told channels, sample
    // type and rate. The list is key and value pairs ended by 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 22050,
                                 0};
    ALCcontext* made = alcCreateContext(opened, attributes);
    if (made == nullptr || alcMakeContextCurrent(made) != ALC_TRUE) {
        if (made != nullptr) alcDestroyContext(made);
        alcCloseDevice(opened);
        return false;
    }
    device = opened;
    context = made;
    description = "silent (OpenAL loopback, no sound device)";
    return true;
#endif
}

void OpenAlAudioDevice::CreateSources() {
    voices.resize(VoiceCount);
    for (Voice& voice : voices) alGenSources(1, &voice.source);
    alListenerf(AL_GAIN, 1.0f);
    Check();
}

void OpenAlAudioDevice::Use() const {
    // Each device has its own context; make ours current in case another device was made after it.
    if (context != nullptr && alcGetCurrentContext() != AsContext(context))
        alcMakeContextCurrent(AsContext(context));
}

void OpenAlAudioDevice::Check() {
    // Reading the error also clears it in OpenAL, so it may stem from any call since the previous
    // read. A clean result does not reset lastError.
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) lastError = static_cast<int>(error);
}

unsigned OpenAlAudioDevice::BufferFor(const AudioClip& newClip) {
    // Entries are keyed by the clip's address; an unknown clip gets a new one here.
    Buffer& entry = buffers[&newClip];
    // A clip whose samples moved or changed size since the upload (or a new clip at a freed address) is sent
    // again.
    if (entry.buffer != 0 && entry.data == newClip.samples.data() && entry.size == newClip.samples.size())
        return entry.buffer;
    if (entry.buffer == 0) alGenBuffers(1, &entry.buffer);
    // 16-bit PCM is the one format every OpenAL (including the browser's) takes.
    std::vector<ALshort> pcm(newClip.samples.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // NaN and infinity become silence, and clamping keeps the product within 16 bits: 1.0
        // gives 32767, 0.5 gives 16384, and -3.0 is cut to -1.0 and gives -32767.
        const float s =
            std::isfinite(newClip.samples[i]) ? std::clamp(newClip.samples[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<ALshort>(std::lround(s * 32767.0f));
    }
    alBufferData(entry.buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), newClip.sampleRate);
    // Address and size stand for the content in the check above, so samples are expected not to
    // change in place once uploaded.
    entry.data = newClip.samples.data();
    entry.size = newClip.samples.size();
    Check();
    return entry.buffer;
}

OpenAlAudioDevice::Voice* OpenAlAudioDevice::Find(int newVoice) {
    // Stopped voices carry id 0, so without this test a request for "no voice" would match one of
    // them.
    if (newVoice == 0) return nullptr;
    for (Voice& voice : voices)
        if (voice.id == newVoice) return &voice;
    return nullptr;
}

int OpenAlAudioDevice::Play(const AudioClip& newClip, float newPitch, float newVolume) {
    if (context == nullptr || newClip.samples.empty() || newClip.sampleRate <= 0) return 0;
    Use();
    // A free source (its sound finished or was stopped), else the one started longest ago.
    Voice* chosen = nullptr;
    // The first free source ends the search. If all are playing, the lowest start number wins:
    // among 7, 4 and 9 the source with 4 is taken over.
    for (Voice& voice : voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (voice.id == 0 || state != AL_PLAYING) {
            chosen = &voice;
            break;
        }
        if (chosen == nullptr || voice.started < chosen->started) chosen = &voice;
    }
    // OpenAL does not let the buffer of a playing source be changed, so the source is stopped
    // first.
    alSourceStop(chosen->source);
    alSourcei(chosen->source, AL_BUFFER, static_cast<ALint>(BufferFor(newClip)));
    // The new id replaces the old one, so whoever still holds the id of a displaced sound finds
    // nothing and cannot stop or alter the new one.
    chosen->id = nextVoice++;
    chosen->started = ++playCount;
    // Needs the id set above to find the source, and runs before playback so the sound does not
    // begin with the previous one's pitch and volume.
    SetVoice(chosen->id, newPitch, newVolume);
    alSourcePlay(chosen->source);
    Check();
    return chosen->id;
}

void OpenAlAudioDevice::Stop(int newVoice) {
    Voice* voice = Find(newVoice);
    if (voice == nullptr) return;
    Use();
    alSourceStop(voice->source);
    // Frees the source for the next Play and makes later calls with this id do nothing.
    voice->id = 0;
    Check();
}

void OpenAlAudioDevice::SetVoice(int newVoice, float newPitch, float newVolume) {
    Voice* voice = Find(newVoice);
    if (voice == nullptr) return;
    Use();
    // OpenAL takes only a positive pitch; a pitch of 0 or a broken value plays at the slowest speed instead.
    const float pitch = std::isfinite(newPitch) ? std::clamp(newPitch, 0.01f, 10.0f) : 1.0f;
    const float volume = std::isfinite(newVolume) ? std::clamp(newVolume, 0.0f, 1.0f) : 0.0f;
    alSourcef(voice->source, AL_PITCH, pitch);
    alSourcef(voice->source, AL_GAIN, volume);
    Check();
}

void OpenAlAudioDevice::SetListenerVolume(float newVolume) {
    // Nothing is remembered here without a context; Audio keeps the value itself.
    if (context == nullptr) return;
    Use();
    alListenerf(AL_GAIN, std::isfinite(newVolume) ? std::clamp(newVolume, 0.0f, 1.0f) : 0.0f);
    Check();
}

int OpenAlAudioDevice::ActiveVoices() const {
    int count = 0;
    Use();
    for (const Voice& voice : voices) {
        if (voice.id == 0) continue;
        // A sound that ended by itself keeps its id until its source is reused, so OpenAL is asked
        // for the real state. Without a context the pool is empty and the count is 0.
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++count;
    }
    return count;
}
