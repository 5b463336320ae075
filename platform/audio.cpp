/*
 * Keeps the playback state in the sources themselves, on the frame clock, and mirrors it to a
 * device if there is one. A source's Play and Stop go to the World's Audio, and Step then moves
 * positions on, ends finished clips and forwards changed pitch and volume. A source whose voice is
 * 0 has nothing on the device to stop or change.
 */
#include "platform/audio.h"

#include <cmath>

#include "platform/world.h"

void AudioSource::Play() {
    GetWorld().GetAudio().Start(*this);
}

void AudioSource::Stop() {
    GetWorld().GetAudio().Stop(*this);
}

AudioSource::~AudioSource() {
    // The owner's World outlives its objects (it frees them first), so its device can still be told.
    if (voice != 0) {
        if (AudioDevice* device = GetWorld().GetAudio().Device()) device->Stop(voice);
    }
}

void Audio::SetListenerVolume(float newVolume) {
    listenerVolume = newVolume;
    if (device != nullptr) device->SetListenerVolume(newVolume);
}

void Audio::SetDevice(AudioDevice* newDevice) {
    device = newDevice;
    // The volume may have been set while no device was attached, so a new one is told at once.
    if (device != nullptr) device->SetListenerVolume(listenerVolume);
}

void Audio::Start(AudioSource& newSource) {
    // Set even without a clip, so Step does not retry a play-on-awake source each frame, nor start
    // again one already played by hand.
    newSource.awakeDone = true;
    if (!newSource.clip) return;
    // Releases the old voice first; otherwise its id would be overwritten and the sound could no
    // longer be stopped.
    Stop(newSource);
    newSource.playing = true;
    newSource.position = 0.0f;
    newSource.sentPitch = newSource.pitch;
    newSource.sentVolume = newSource.volume;
    if (device != nullptr) newSource.voice = device->Play(*newSource.clip, newSource.pitch, newSource.volume);
}

void Audio::Stop(AudioSource& newSource) {
    if (newSource.voice != 0 && device != nullptr) device->Stop(newSource.voice);
    newSource.voice = 0;
    newSource.playing = false;
}

void Audio::Step(World& newWorld, float newUnscaledDt) {
    for (AudioSource* source : newWorld.AudioSources()) {
        if (!source->Object().IsAlive()) continue;
        if (source->playOnAwake && !source->awakeDone) {
            // An inactive object keeps its awake start pending until a frame in which it is
            // active.
            if (source->Object().ActiveInHierarchy()) Start(*source);
            continue;
        }
        if (!source->playing) continue;
        const float length = source->clip ? source->clip->Length() : 0.0f;
        // Position counts clip seconds: at pitch 2 a 3-second clip ends after 1.5 seconds of frame
        // time.
        source->position += newUnscaledDt * source->pitch;
        if (length <= 0.0f || source->position >= length) {
            if (source->loop && length > 0.0f) {
                source->position = std::fmod(source->position, length);
            } else {
                // The device's voice ends by itself at the same moment.
                source->playing = false;
                source->voice = 0;
                continue;
            }
        }
        if (device != nullptr && source->voice != 0 &&
            (source->pitch != source->sentPitch || source->volume != source->sentVolume)) {
            device->SetVoice(source->voice, source->pitch, source->volume);
            source->sentPitch = source->pitch;
            source->sentVolume = source->volume;
        }
    }
}

float AudioListener::Volume() {
    World* world = World::Current();
    return world != nullptr ? world->GetAudio().ListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float newVolume) {
    if (World* world = World::Current()) world->GetAudio().SetListenerVolume(newVolume);
}
