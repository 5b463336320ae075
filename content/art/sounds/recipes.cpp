/*
 * Synthesises the game's sounds as sample buffers and returns them as named clips. A recipe
 * creates a Synth with a length and a seed, adds voices to it, may lay an echo over the mix, and
 * ends with Finish, which returns the samples at a set peak level. Shot and Bell are building
 * blocks that add two voices each. MakeSounds runs the recipes and pairs the results with their
 * resource paths. Recipes share no state, so one can be changed without altering another.
 */
#include "content/art/sounds/recipes.h"

#include <functional>
#include <utility>

#include "content/art/paths.h"
#include "content/art/sounds/synth.h"

namespace {

// Samples per second, used both for the synths and for the clips. The two must agree, or a sound
// would play at the wrong pitch and speed. Half a second is 11025 samples.
constexpr int Rate = 22050;

// A gunshot: a noise crack filtered down over its decay plus a falling body thump.
void Shot(Synth& newSynth, float newStart, float newCrack, float newBody, float newDecay,
          float newBrightness) {
    Voice crack;
    crack.wave = Wave::Noise;
    crack.start = newStart;
    // After five decay times the level is below 1 percent (e^-5 is about 0.007), so the crack has
    // died away when it stops. The synth must be long enough for it: the pistol's 0.045 gives
    // 0.225 s in a buffer of 0.32 s.
    crack.length = newDecay * 5.0f;
    crack.decay = newDecay;
    crack.lowpassStart = newBrightness;
    // The cutoff sinks to 15 percent, so the pistol's crack dulls from 5200 Hz to 780 Hz.
    crack.lowpassEnd = newBrightness * 0.15f;
    crack.highpass = 120.0f;
    crack.volume = newCrack;
    newSynth.Add(crack);
    // The wave isn't set, so it stays at Voice's default. The pitch drop from 190 to 45 Hz is the
    // same for every gun, and only its duration and volume vary.
    Voice thump;
    thump.start = newStart;
    thump.length = newDecay * 4.0f;
    thump.freqStart = 190.0f;
    thump.freqEnd = 45.0f;
    thump.decay = newDecay * 0.9f;
    thump.volume = newBody;
    newSynth.Add(thump);
}

std::vector<float> Pistol() {
    // The last argument seeds the noise. A fixed number makes the sound identical on each run, and
    // a different one per recipe keeps their noise from matching.
    Synth s(0.32f, Rate, 11);
    Shot(s, 0.0f, 0.9f, 0.7f, 0.045f, 5200.0f);
    // Echo works on what has been mixed so far, so it has to follow the voices.
    s.Echo(0.06f, 0.25f);
    return s.Finish();
}

std::vector<float> SubmachineGun() {
    Synth s(0.16f, Rate, 12);
    Shot(s, 0.0f, 1.0f, 0.45f, 0.025f, 7000.0f);
    return s.Finish();
}

std::vector<float> Shotgun() {
    Synth s(0.75f, Rate, 13);
    Shot(s, 0.0f, 1.0f, 1.0f, 0.09f, 3200.0f);
    // The pump: two dry clicks after the blast.
    for (float at : {0.48f, 0.58f}) {
        // The blast lasts 5 * 0.09 = 0.45 s, so the first click at 0.48 s falls just after it.
        Voice click;
        click.wave = Wave::Noise;
        click.start = at;
        click.length = 0.04f;
        click.decay = 0.008f;
        click.highpass = 1500.0f;
        click.volume = 0.35f;
        s.Add(click);
    }
    // Comes after the clicks, so they are echoed too. The last one ends at 0.62 s and its first
    // repeat at 0.71 s, inside the buffer of 0.75 s.
    s.Echo(0.09f, 0.3f);
    return s.Finish();
}

std::vector<float> AssaultRifle() {
    Synth s(0.3f, Rate, 14);
    Shot(s, 0.0f, 1.0f, 0.6f, 0.035f, 8000.0f);
    s.Echo(0.05f, 0.3f);
    return s.Finish();
}

std::vector<float> SniperRifle() {
    Synth s(1.0f, Rate, 15);
    Shot(s, 0.0f, 1.0f, 0.8f, 0.05f, 10000.0f);
    Voice tail;  // the report rolling away
    tail.wave = Wave::Noise;
    tail.start = 0.02f;
    tail.length = 0.95f;
    // A slow rise of 0.03 s lets the crack be heard first. The tail ends at 0.97 s, before the
    // buffer does.
    tail.attack = 0.03f;
    tail.decay = 0.28f;
    tail.lowpassStart = 1400.0f;
    tail.lowpassEnd = 300.0f;
    tail.volume = 0.55f;
    s.Add(tail);
    return s.Finish();
}

std::vector<float> Flamethrower() {
    Synth s(0.5f, Rate, 16);
    Voice roar;
    roar.wave = Wave::Noise;
    roar.length = 0.5f;
    roar.attack = 0.05f;
    roar.lowpassStart = 900.0f;
    roar.lowpassEnd = 600.0f;
    roar.tremoloRate = 18.0f;
    roar.tremoloDepth = 0.35f;
    s.Add(roar);
    // Starts as a copy of the roar and so keeps its wave, length, attack and tremolo depth.
    // Changing those above changes both voices.
    Voice hiss = roar;
    // A start cutoff of 0 switches the low-pass off in Synth::Add, so the copied end cutoff has no
    // effect.
    hiss.lowpassStart = 0.0f;
    hiss.highpass = 3000.0f;
    hiss.volume = 0.15f;
    // Flutters at 31 Hz against the roar's 18 Hz, so the two don't pulse in step.
    hiss.tremoloRate = 31.0f;
    s.Add(hiss);
    return s.Finish(0.8f);
}

std::vector<float> MachineGun() {
    Synth s(0.2f, Rate, 17);
    // The one gun whose body is louder than its crack, 1.0 against 0.8.
    Shot(s, 0.0f, 0.8f, 1.0f, 0.03f, 4200.0f);
    Voice clank;  // the bolt
    clank.wave = Wave::Square;
    clank.start = 0.06f;
    clank.length = 0.05f;
    clank.freqStart = 1800.0f;
    clank.freqEnd = 1200.0f;
    clank.decay = 0.01f;
    clank.volume = 0.12f;
    s.Add(clank);
    return s.Finish();
}

std::vector<float> ElectricGun() {
    Synth s(0.6f, Rate, 18);
    Voice buzz;
    buzz.wave = Wave::Saw;
    buzz.length = 0.6f;
    buzz.attack = 0.01f;
    buzz.decay = 0.25f;
    buzz.freqStart = 110.0f;
    buzz.freqEnd = 70.0f;
    // Every hundredth of a second the pitch is multiplied by a new random factor between 0.6 and
    // 1.4.
    buzz.jitter = 0.4f;
    buzz.lowpassStart = 4000.0f;
    buzz.lowpassEnd = 1500.0f;
    s.Add(buzz);
    Voice crackle;
    crackle.wave = Wave::Noise;
    crackle.length = 0.55f;
    crackle.decay = 0.15f;
    crackle.highpass = 2500.0f;
    crackle.tremoloRate = 47.0f;
    // At this depth the level dips to a tenth 47 times a second, which breaks the noise into
    // crackles.
    crackle.tremoloDepth = 0.9f;
    crackle.volume = 0.5f;
    s.Add(crackle);
    return s.Finish();
}

std::vector<float> GrenadeLauncher() {
    Synth s(0.5f, Rate, 19);
    Voice tube;  // the hollow "thoonk" of the tube
    tube.length = 0.3f;
    tube.freqStart = 260.0f;
    tube.freqEnd = 70.0f;
    tube.decay = 0.08f;
    s.Add(tube);
    Voice puff;
    puff.wave = Wave::Noise;
    puff.length = 0.35f;
    puff.decay = 0.06f;
    puff.lowpassStart = 1800.0f;
    puff.lowpassEnd = 400.0f;
    puff.volume = 0.6f;
    s.Add(puff);
    return s.Finish();
}

std::vector<float> LaserGun() {
    Synth s(0.5f, Rate, 20);
    Voice pew;
    pew.wave = Wave::Square;
    pew.length = 0.45f;
    pew.freqStart = 1700.0f;
    pew.freqEnd = 220.0f;
    pew.decay = 0.16f;
    pew.lowpassStart = 6000.0f;
    pew.lowpassEnd = 2000.0f;
    pew.vibratoRate = 40.0f;
    pew.vibratoDepth = 0.04f;
    pew.volume = 0.6f;
    s.Add(pew);
    // Copies the pew, including its filter and vibrato, and doubles both frequencies, so it glides
    // exactly one octave above.
    Voice shine = pew;
    shine.wave = Wave::Sine;
    shine.freqStart = 3400.0f;
    shine.freqEnd = 440.0f;
    shine.volume = 0.4f;
    s.Add(shine);
    return s.Finish();
}

std::vector<float> Explosion() {
    Synth s(1.3f, Rate, 21);
    Voice blast;
    blast.wave = Wave::Noise;
    blast.length = 1.3f;
    blast.attack = 0.004f;
    blast.decay = 0.3f;
    blast.lowpassStart = 2400.0f;
    blast.lowpassEnd = 180.0f;
    s.Add(blast);
    Voice boom;
    boom.length = 0.9f;
    boom.freqStart = 80.0f;
    boom.freqEnd = 28.0f;
    boom.decay = 0.25f;
    boom.volume = 0.9f;
    s.Add(boom);
    // Repeats the blast and boom after 0.11 s at a quarter of their level.
    s.Echo(0.11f, 0.25f);
    return s.Finish();
}

// A bright bell-like note: a sine with a quieter octave.
void Bell(Synth& newSynth, float newStart, float newFreq, float newLength, float newVolume) {
    Voice tone;
    tone.start = newStart;
    tone.length = newLength;
    // Equal start and end frequencies hold the pitch steady.
    tone.freqStart = tone.freqEnd = newFreq;
    // About 6 percent of the level is left at the end of the note, and the synth's short release
    // takes it to zero.
    tone.decay = newLength * 0.35f;
    tone.volume = newVolume;
    newSynth.Add(tone);
    Voice octave = tone;
    octave.wave = Wave::Triangle;
    octave.freqStart = octave.freqEnd = newFreq * 2.0f;
    octave.volume = newVolume * 0.3f;
    newSynth.Add(octave);
}

std::vector<float> Money() {
    Synth s(0.4f, Rate, 22);
    Bell(s, 0.0f, 987.77f, 0.08f, 0.7f);   // B5
    // Starts 0.01 s before the first note ends, so there is no gap between them.
    Bell(s, 0.07f, 1318.5f, 0.33f, 0.8f);  // E6
    return s.Finish(0.8f);
}

std::vector<float> Upgrade() {
    Synth s(0.7f, Rate, 23);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        Bell(s, 0.07f * static_cast<float>(i), notes[i], i == 3 ? 0.45f : 0.15f, 0.7f);
    Voice sparkle;
    sparkle.wave = Wave::Noise;
    // 0.21 s is also when the fourth note starts (3 * 0.07), so the sparkle lands on the top note.
    sparkle.start = 0.21f;
    sparkle.length = 0.4f;
    sparkle.decay = 0.1f;
    sparkle.highpass = 6000.0f;
    sparkle.volume = 0.12f;
    s.Add(sparkle);
    return s.Finish(0.8f);
}

std::vector<float> Fail() {
    Synth s(1.1f, Rate, 24);
    const float notes[] = {392.0f, 369.99f, 349.23f};  // G4 F#4 F4, the sad trombone
    for (int i = 0; i < 3; ++i) {
        Voice horn;
        horn.wave = Wave::Saw;
        horn.start = 0.25f * static_cast<float>(i);
        // The first two notes last 0.24 s of their 0.25 s step, which leaves a small gap. The
        // third fills the rest of the buffer, 0.5 + 0.6 = 1.1 s.
        horn.length = i == 2 ? 0.6f : 0.24f;
        horn.attack = 0.02f;
        horn.freqStart = notes[i];
        // The last note sags from 349 to about 328 Hz, roughly a semitone, while the others hold.
        horn.freqEnd = i == 2 ? notes[i] * 0.94f : notes[i];
        horn.lowpassStart = 1200.0f;
        horn.lowpassEnd = i == 2 ? 500.0f : 1000.0f;
        horn.vibratoRate = i == 2 ? 6.0f : 0.0f;
        horn.vibratoDepth = i == 2 ? 0.02f : 0.0f;
        horn.volume = 0.8f;
        s.Add(horn);
    }
    return s.Finish(0.8f);
}

// A short tick for a finger on a button: a falling sine blip over a dull puff of noise (the scene plays it
// quietly).
std::vector<float> Click() {
    Synth s(0.12f, Rate, 25);
    Voice blip;
    blip.length = 0.06f;
    blip.freqStart = 1400.0f;
    blip.freqEnd = 700.0f;
    blip.attack = 0.001f;
    blip.decay = 0.012f;
    s.Add(blip);
    Voice puff;
    puff.wave = Wave::Noise;
    puff.length = 0.03f;
    puff.decay = 0.006f;
    // Equal cutoffs keep the filter fixed for the whole puff.
    puff.lowpassStart = puff.lowpassEnd = 2500.0f;
    puff.volume = 0.4f;
    s.Add(puff);
    return s.Finish(0.8f);
}

}  // namespace

std::vector<AudioClip> MakeSounds() {
    // The names complete the resource paths, so they must match the gun names by which the shots
    // are loaded.
    const std::pair<const char*, std::function<std::vector<float>()>> shots[] = {
        {"Pistol", Pistol},
        {"SubmachineGun", SubmachineGun},
        {"Shotgun", Shotgun},
        {"AssaultRifle", AssaultRifle},
        {"SniperRifle", SniperRifle},
        {"Flamethrower", Flamethrower},
        {"MachineGun", MachineGun},
        {"ElectricGun", ElectricGun},
        {"GrenadeLauncher", GrenadeLauncher},
        {"LaserGun", LaserGun},
    };
    std::vector<AudioClip> sounds;
    // The synthesis happens here, so a call to MakeSounds computes every sound before it returns.
    for (const auto& [name, make] : shots)
        sounds.push_back({std::string(ArtPaths::SoundShotPrefix) + name, Rate, make()});
    sounds.push_back({ArtPaths::SoundExplosion, Rate, Explosion()});
    sounds.push_back({ArtPaths::SoundMoney, Rate, Money()});
    sounds.push_back({ArtPaths::SoundUpgrade, Rate, Upgrade()});
    sounds.push_back({ArtPaths::SoundFail, Rate, Fail()});
    sounds.push_back({ArtPaths::SoundClick, Rate, Click()});
    return sounds;
}
