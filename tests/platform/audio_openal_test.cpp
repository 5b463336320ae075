// The OpenAL device on a machine without a sound card (as CI is): it must open silently, take every call
// without an OpenAL error, and keep the engine's audio running.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio_openal.h"
#include "support/world_fixture.h"

namespace {

AudioClip Beep(float newSeconds = 0.2f) {
    AudioClip clip;
    clip.name = "Beep";
    clip.sampleRate = 22050;
    clip.samples.resize(static_cast<std::size_t>(newSeconds * 22050));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.125f);
    return clip;
}

class OpenAlDevice : public WorldFixture {};

TEST_F(OpenAlDevice, SilentFallbackTakesEveryCall) {
    OpenAlAudioDevice device(true);
    EXPECT_FALSE(device.IsAudible());
    ASSERT_TRUE(device.IsOpen()) << device.Description();  // OpenAL Soft's loopback device
    const AudioClip clip = Beep();
    const int voice = device.Play(clip, 1.5f, 0.5f);
    EXPECT_NE(voice, 0);
    EXPECT_EQ(device.ActiveVoices(), 1);
    // Values OpenAL itself refuses are mended, not passed on.
    device.SetVoice(voice, 0.0f, 2.0f);
    device.SetVoice(voice, std::numeric_limits<float>::quiet_NaN(), -1.0f);
    device.SetListenerVolume(0.0f);
    device.SetListenerVolume(1.0f);
    device.Stop(voice);
    EXPECT_EQ(device.ActiveVoices(), 0);
    device.Stop(voice);                  // stopping twice is harmless
    device.SetVoice(12345, 1.0f, 1.0f);  // so is an unknown voice
    EXPECT_EQ(device.LastError(), 0);
}

TEST_F(OpenAlDevice, ManySoundsAtOnceReuseTheOldestVoice) {
    OpenAlAudioDevice device(true);
    ASSERT_TRUE(device.IsOpen());
    const AudioClip clip = Beep();
    int first = 0, last = 0;
    for (int i = 0; i < 100; ++i) {
        last = device.Play(clip, 1.0f, 1.0f);
        if (i == 0) first = last;
        ASSERT_NE(last, 0);
    }
    EXPECT_LE(device.ActiveVoices(), 32);
    EXPECT_GE(device.ActiveVoices(), 1);
    device.Stop(first);  // long since replaced: nothing to stop
    device.Stop(last);
    EXPECT_EQ(device.LastError(), 0);
}

TEST_F(OpenAlDevice, AnEmptyClipPlaysNothing) {
    OpenAlAudioDevice device(true);
    AudioClip empty;
    EXPECT_EQ(device.Play(empty, 1.0f, 1.0f), 0);
    EXPECT_EQ(device.ActiveVoices(), 0);
}

// The default constructor tries the real device first; here there is none, and it must still work.
TEST_F(OpenAlDevice, OpensWhateverTheMachineHas) {
    OpenAlAudioDevice device;
    EXPECT_FALSE(device.Description().empty());
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("audio"), std::string::npos);
    if (!device.IsAudible()) {
        EXPECT_NE(LogLines()[0].find("silently"), std::string::npos);
    }
    const AudioClip clip = Beep();
    device.Stop(device.Play(clip, 1.0f, 1.0f));
    EXPECT_EQ(device.LastError(), 0);
}

TEST_F(OpenAlDevice, DrivesTheWorldsAudioSources) {
    OpenAlAudioDevice device(true);
    world.GetAudio().SetDevice(&device);
    auto clip = std::make_shared<AudioClip>(Beep(0.1f));
    auto& source = Make("Speaker").AddComponent<AudioSource>();
    source.clip = clip;
    source.Play();
    EXPECT_EQ(device.ActiveVoices(), 1);
    source.pitch = 2.0f;
    source.volume = 0.25f;
    Step(0.02f);
    EXPECT_TRUE(source.IsPlaying());
    Step(0.05f);  // 0.07 s at pitch 2 runs past the clip's 0.1 s
    EXPECT_FALSE(source.IsPlaying());
    AudioListener::SetVolume(0.0f);
    world.GetAudio().SetDevice(nullptr);
    EXPECT_EQ(device.LastError(), 0);
}

}  // namespace
