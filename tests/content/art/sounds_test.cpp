// Synthesised sounds: audible, finite, within full scale, ending without a click, each shot its own.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/art/paths.h"
#include "content/art/sounds/recipes.h"

namespace {

// Synthesises the sounds afresh in each test and checks the raw samples for loudness, length and
// range, for distinct shots and for repeatable output. No world or audio device takes part.
TEST(ArtSounds, AreAudibleFiniteAndEndQuietly) {
    const std::vector<AudioClip> sounds = MakeSounds();
    ASSERT_EQ(sounds.size(), 15u);  // ten shots and five interface sounds
    for (const AudioClip& clip : sounds) {
        ASSERT_GT(clip.sampleRate, 0) << clip.name;
        EXPECT_GT(clip.Length(), 0.1f) << clip.name;
        EXPECT_LT(clip.Length(), 1.5f) << clip.name;
        double energy = 0.0;
        float peak = 0.0f;
        for (float s : clip.samples) {
            ASSERT_TRUE(std::isfinite(s)) << clip.name;
            ASSERT_LE(std::fabs(s), 1.0f) << clip.name;
            peak = std::max(peak, std::fabs(s));
            energy += static_cast<double>(s) * s;
        }
        // Peak alone would pass a clip that is one spike: a single sample of 1 among 10,000 silent
        // ones has a root mean square of 0.01 and fails the 0.02 limit below.
        const double rms = std::sqrt(energy / static_cast<double>(clip.samples.size()));
        EXPECT_GT(peak, 0.5f) << clip.name << " is nearly silent";
        EXPECT_GT(rms, 0.02) << clip.name << " is nearly silent";
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f) << clip.name << " ends with a click";
        EXPECT_LT(std::fabs(clip.samples.front()), 0.2f) << clip.name << " starts with a click";
    }
}

TEST(ArtSounds, EachGunKindHasItsOwnShot) {
    // Whole sample lists are the keys, so two guns with identical sound leave fewer than ten
    // entries.
    std::set<std::vector<float>> shots;
    for (const AudioClip& clip : MakeSounds())
        if (clip.name.rfind(ArtPaths::SoundShotPrefix, 0) == 0) shots.insert(clip.samples);
    EXPECT_EQ(shots.size(), 10u);
}

TEST(ArtSounds, AreTheSameEveryRun) {
    // Both runs share one process, so state carried from one call into the next would show as
    // differing samples.
    const std::vector<AudioClip> first = MakeSounds(), second = MakeSounds();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].samples, second[i].samples) << first[i].name;
}

}  // namespace
