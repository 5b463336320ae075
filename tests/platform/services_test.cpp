/*
 * Covers the world's services: random numbers, audio and the social SDK. The random tests use
 * fixed seeds, so a failure repeats on each run. The audio test plays first without a device and
 * then with a recording one, showing that a source keeps its own playing time and that the device
 * merely receives orders. The SDK test relies on handlers being called inside Init, Hide and Show,
 * since it checks their results straight away with no step between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/world_fixture.h"

namespace {

TEST(RandomTest, FloatRangeIsClosedAndIntRangeHalfOpen) {
    Random random(7);
    bool sawThree = false;
    for (int i = 0; i < 20000; ++i) {
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const int n = random.Range(1, 4);
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 4);
        // Three is the largest value the half-open range 1 to 4 may give, so it has to turn up at
        // least once.
        sawThree = sawThree || n == 3;
    }
    EXPECT_TRUE(sawThree);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_FLOAT_EQ(random.Range(0.5f, 0.5f), 0.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t bits = a.NextBits();
        EXPECT_EQ(bits, b.NextBits());
        differs = differs || bits != c.NextBits();
    }
    EXPECT_TRUE(differs);
}

// Records the calls instead of making sound. Voice numbers count up from 1, so the number in
// stopped tells which Play it belongs to.
class FakeDevice : public AudioDevice {
public:
    int Play(const AudioClip&, float newPitch, float newVolume) override {
        plays.push_back({newPitch, newVolume});
        return static_cast<int>(plays.size());
    }
    void Stop(int newVoice) override { stopped.push_back(newVoice); }
    void SetVoice(int, float newPitch, float newVolume) override { changes.push_back({newPitch, newVolume}); }
    void SetListenerVolume(float newVolume) override { listener = newVolume; }
    std::vector<std::pair<float, float>> plays;
    std::vector<std::pair<float, float>> changes;
    std::vector<int> stopped;
    // Starts at a value no test sets, so a volume of 0 proves the call arrived.
    float listener = -1.0f;
};

class AudioTest : public WorldFixture {
protected:
    AudioSource& MakeSource(float newSeconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = 100;
        // At 100 samples a second, one second becomes 100 samples.
        clip->samples.assign(static_cast<size_t>(newSeconds * 100), 0.0f);
        AudioSource& source = Make("Audio").AddComponent<AudioSource>();
        source.clip = clip;
        return source;
    }
};

TEST_F(AudioTest, PlaysForClipLengthOverPitchWithOrWithoutDevice) {
    AudioSource& source = MakeSource(1.0f);
    // One second at pitch 2 lasts 0.5 s, which the two steps of 0.25 s use up exactly.
    source.pitch = 2.0f;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    world.SetTimeScale(0.0f);  // sound goes on while game time stands still
    Step(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    Step(0.25f);
    EXPECT_FALSE(source.IsPlaying());

    FakeDevice device;
    world.GetAudio().SetDevice(&device);
    world.GetAudio().SetListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(device.listener, 0.0f);
    source.volume = 0.5f;
    source.Play();
    source.Play();  // restarts: the first voice is stopped
    ASSERT_EQ(device.plays.size(), 2u);
    EXPECT_EQ(device.plays[1], (std::pair<float, float>{2.0f, 0.5f}));
    EXPECT_EQ(device.stopped, (std::vector<int>{1}));
    source.pitch = 1.5f;
    Step(0.1f);
    EXPECT_EQ(device.changes, (std::vector<std::pair<float, float>>{{1.5f, 0.5f}}));
    source.Object().Destroy();
    Step(0.1f);
    EXPECT_EQ(device.stopped, (std::vector<int>{1, 2}));
    // The device is a local and dies before the fixture's world, so the world must let go of it
    // here.
    world.GetAudio().SetDevice(nullptr);
}

class SdkTest : public WorldFixture {};

TEST_F(SdkTest, SocialSdkInitialisesAtOnceAndRelaysHideAndShow) {
    SocialSdk& sdk = world.Social();
    std::vector<bool> shown;
    bool initialisedInHandler = false;
    sdk.Init([&] { initialisedInHandler = sdk.IsInitialized(); },
             [&](bool isShown) { shown.push_back(isShown); });
    EXPECT_TRUE(initialisedInHandler);
    sdk.Hide();
    sdk.Show();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    Analytics::Init();
    EXPECT_EQ(sdk.AnalyticsInits(), 1);

    World other;
    other.Social().SetFailInit(true);
    // The flag is still true from the first Init, so finding it false shows that the handler runs
    // even when initialising fails.
    other.Social().Init([&] { initialisedInHandler = other.Social().IsInitialized(); }, nullptr);
    EXPECT_FALSE(initialisedInHandler);
    world.MakeCurrent();
}

}  // namespace
