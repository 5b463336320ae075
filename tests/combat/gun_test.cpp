/*
 * Tests a gun from its stats to the shot it fires. Power, speed and income give the real values
 * and the period between shots; Step then runs the clock, and a shot pays money into the save
 * record, takes health from the controller's monster, adds two labels under the world interface
 * and starts sound and effects. A shot needs a living monster, so most tests call SpawnMonster
 * first. Many use a frame much shorter than the period, so that exactly one shot falls into it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "behaviours/hide_after_time.h"
#include "combat/fixture.h"
#include "combat/laser_effect.h"
#include "platform/animator.h"
#include "platform/mesh_renderer.h"

namespace {

// Money starts at 0, so the balance equals the income paid. The health is far above the damage
// dealt in these tests, so the monster outlives the shots, and it is set before SpawnMonster reads
// the record. With one owned gun the rank factor is 1.
class GunTest : public CombatFixture {
protected:
    GunTest() {
        SaveSystem::PlayerData.money = 0;
        SaveSystem::PlayerData.basicHealth = BigInteger::FromDecimal("1000000000000").value();
        OwnGuns(1);
    }
};

struct StatCase {
    const char* name;
    float speed;
    int64_t power;
    float realSpeed;
    float prepareTime;
    int64_t realPower;
};

class GunStatsTest : public GunTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(GunStatsTest, SpeedBeyondTheCapBecomesDamageAndIncome) {
    const StatCase& c = GetParam();
    // Power is passed as income too, so both real values must show the same scaling and rounding.
    Gun& gun = MakeGun(c.power, c.speed, c.power);
    EXPECT_FLOAT_EQ(gun.RealSpeed(), c.realSpeed);
    EXPECT_FLOAT_EQ(gun.PrepareTime(), c.prepareTime);
    EXPECT_EQ(gun.RealPower(), BigInteger(c.realPower));
    EXPECT_EQ(gun.RealIncome(), BigInteger(c.realPower));
    // The stored values stay as given; the cap shapes only the real ones.
    EXPECT_EQ(gun.power, BigInteger(c.power));
    EXPECT_FLOAT_EQ(gun.speed, c.speed);
}

// Real speed stops at 20 and the period is 1 / real speed. Beyond the cap, power and income are
// multiplied by speed / 20 and rounded down: at speed 25, 3 × 1.25 = 3.75 gives 3, while 100000
// gives 125000. In the last case 7 × 1048576 = 7340032.
INSTANTIATE_TEST_SUITE_P(
    Cases, GunStatsTest,
    ::testing::Values(StatCase{"Pistol", 1.0f, 10, 1.0f, 1.0f, 10},
                      StatCase{"AtCap", 20.0f, 7, 20.0f, 0.05f, 7},
                      StatCase{"QuarterOver", 25.0f, 3, 20.0f, 0.05f, 3},
                      StatCase{"QuarterOverLarge", 25.0f, 100000, 20.0f, 0.05f, 125000},
                      StatCase{"HalfOver", 30.0f, 10, 20.0f, 0.05f, 15},
                      // 2^20 times the cap: the factor 104857600000 lies far outside 32 bits.
                      StatCase{"FarBeyond32Bits", 20971520.0f, 7, 20.0f, 0.05f, 7340032}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunTest, SettingTheSpeedReappliesTheCapToStoredPowerAndIncome) {
    Gun& gun = MakeGun(10, 1.0f, 4);
    // Speed 40 is twice the cap, so 10 and 4 become 20 and 8. The scaling starts from the stored
    // values, so repeated speed changes do not compound.
    gun.UpgradeSpeed(40.0f);
    EXPECT_EQ(gun.RealPower(), BigInteger(20));
    EXPECT_EQ(gun.RealIncome(), BigInteger(8));
    EXPECT_EQ(gun.power, BigInteger(10));
}

TEST_F(GunTest, ClockCarriesTheRemainderAndFiresSeveralShotsInALongFrame) {
    SpawnMonster();
    Gun& gun = MakeGun(1, 4.0f, 3);  // prepareTime 0.25
    Step(0.125f);                    // fires at once, clock 0.125
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(3));
    EXPECT_FLOAT_EQ(gun.CurrentPrepareTime(), 0.125f);
    // Half a second holds two periods of 0.25 s, so two more shots pay 3 each (3 + 6 = 9) and the
    // clock ends where it was. Dropping the remainder or firing once per frame would lose money in
    // long frames.
    Step(0.5f);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(9));
    EXPECT_FLOAT_EQ(gun.CurrentPrepareTime(), 0.125f);
}

// A period of 0 means that the gun rests, not that it fires without end. Five seconds pass with a
// living monster and no income.
TEST_F(GunTest, GunWhoseSpeedWasNeverSetNeverFires) {
    SpawnMonster();
    GameObject& object = Make("Gun");
    auto& gun = object.AddComponent<Gun>();
    gun.UpgradePower(10);
    gun.UpgradeIncome(3);
    Step(1.0f, 5);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));
    EXPECT_FLOAT_EQ(gun.PrepareTime(), 0.0f);
}

TEST_F(GunTest, ZeroSpeedRestsInsteadOfDividingByZero) {
    SpawnMonster();
    Gun& gun = MakeGun(10, 0.0f, 3);
    Step(1.0f, 3);
    EXPECT_FLOAT_EQ(gun.PrepareTime(), 0.0f);
    // Speed 0 is below the cap, so power is left unscaled.
    EXPECT_EQ(gun.RealPower(), BigInteger(10));
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));
}

TEST_F(GunTest, NoShotWithoutALivingMonster) {
    // The first half has no monster at all: no money, no labels and no sound.
    Gun& gun = MakeGun(10, 1.0f, 3);
    Step(0.5f, 3);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));
    EXPECT_EQ(worldInterface->ChildCount(), 0);
    EXPECT_FALSE(gun.Object().GetComponent<AudioSource>()->IsPlaying());

    Monster& monster = SpawnMonster();
    // Set after SpawnMonster, because starting the monster fills in its health. The controller
    // still points to it, so the gun has to look at the health and not just at the pointer.
    monster.currentHealth = 0;  // just died
    Step(1.0f);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));
}

TEST_F(GunTest, ShotPaysRealIncomeAndDealsRealPower) {
    Monster& monster = SpawnMonster();
    const BigInteger before = monster.currentHealth;
    MakeGun(10, 30.0f, 4);  // real power 15, real income 6
    // One hundredth of a second is shorter than the 0.05 s period, so this is a single shot. Speed
    // 30 is 1.5 times the cap, which turns 10 into 15 and 4 into 6.
    Step(0.01f);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(6));
    EXPECT_EQ(before - monster.currentHealth, BigInteger(15));
}

TEST_F(GunTest, LabelsShowTheStoredStatsRiseAndFadeWithTheGunsSpeed) {
    SpawnMonster();
    MakeGun(10, 25.0f, 3);  // real power 12 and real income 3
    Step(0.01f);
    ASSERT_EQ(worldInterface->ChildCount(), 2);
    GameObject& damage = worldInterface->GetChild(0);
    GameObject& income = worldInterface->GetChild(1);
    EXPECT_EQ(damage.name, "DamageText");
    // The stored power, not the real 12 that the monster loses.
    EXPECT_EQ(damage.GetComponent<Text>()->text, "10");
    EXPECT_EQ(income.GetComponent<Text>()->text, "+3");
    for (GameObject* label : {&damage, &income}) {
        EXPECT_TRUE(Near(label->LocalScale(), Vec3{2.0f, 2.0f, 2.0f}));  // the only gun: rank factor 1
        // Labels follow the capped speed of 20, not the stored 25: they rise 20 times as fast and
        // fade in 1 / 20 s, so they are gone in about one shot period.
        EXPECT_FLOAT_EQ(label->GetComponent<LocalMove>()->velocity, 100.0f * 20.0f);
        EXPECT_FLOAT_EQ(label->GetComponent<Fading>()->time, 0.05f);
    }
    // The damage label rises over the front of the gun, the income label over its back.
    EXPECT_GT(damage.Position().y, 0.0f);
    EXPECT_NE(damage.Position().x + damage.Position().y, income.Position().x + income.Position().y);
    // Read after the frame of the shot, yet still the starting point: a new label does not move in
    // the frame that creates it. At velocity 2000 it would otherwise have risen 20 units by now.
    const Vec3 start = damage.LocalPosition();
    ASSERT_EQ(damage.GetComponent<LocalMove>()->targets.size(), 1u);
    EXPECT_TRUE(Near(damage.GetComponent<LocalMove>()->targets[0], start + Vec3{0.0f, 64.0f, 0.0f}));
}

TEST_F(GunTest, WeakerOfTwoGunsPlaysAtHalfVolumeWithHalfSizedLabels) {
    SpawnMonster();
    OwnGuns(2);
    Gun& weak = MakeGun(10, 4.0f, 3, 0);
    Gun& strong = MakeGun(50, 4.0f, 3, 1);
    // A gun's place in each list gives its factor, (rank + 1) / count. Gun 0 is first by power
    // (1/2) and last by income (2/2). Both incomes are 3, so the order comes from the lists and
    // not from the amounts.
    controller->powerIds = {0, 1};
    controller->incomeIds = {1, 0};
    Step(0.01f);
    const auto* weakSound = weak.Object().GetComponent<AudioSource>();
    const auto* strongSound = strong.Object().GetComponent<AudioSource>();
    // Both guns have the same speed, so the speed part of the volume cancels out and the power
    // rank alone makes the difference.
    EXPECT_FLOAT_EQ(weakSound->volume * 2.0f, strongSound->volume);
    ASSERT_EQ(worldInterface->ChildCount(), 4);
    // Weak gun's labels come first: damage at rank 0 of 2, income at rank 1 of 2.
    EXPECT_TRUE(Near(worldInterface->GetChild(0).LocalScale(), Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Near(worldInterface->GetChild(1).LocalScale(), Vec3{2.0f, 2.0f, 2.0f}));
}

struct SoundCase {
    float speed;
    float pitch;
    float volume;
};

class GunSoundTest : public GunTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(GunSoundTest, PitchFitsTheShotPeriodUpToThreeAndFasterGunsPlayQuieter) {
    SpawnMonster();
    Gun& gun = MakeGun(1, GetParam().speed, 1);  // audio length 0.5
    Step(0.001f);
    const auto* sound = gun.Object().GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(sound->pitch, GetParam().pitch);
    EXPECT_NEAR(sound->volume, GetParam().volume, 1e-6f);
}

// Pitch is the smaller of audio length × speed and 3: 0.5 × 1 = 0.5, 0.5 × 4 = 2, and 0.5 × 20 =
// 10 is held at 3. The volumes fit sqrt(0.5 / pitch), which gives 1, 0.5 and about 0.41.
INSTANTIATE_TEST_SUITE_P(Cases, GunSoundTest,
                         ::testing::Values(SoundCase{1.0f, 0.5f, 1.0f}, SoundCase{4.0f, 2.0f, 0.5f},
                                           SoundCase{20.0f, 3.0f, std::sqrt(0.5f / 3.0f)}));

TEST_F(GunTest, BeamShowsForTheFirstPartOfThePeriodThenTheShotEffect) {
    SpawnMonster();
    GameObject& object = Make("Laser", nullptr, Vec3{0.0f, 1.5f, 1.25f});
    object.AddComponent<AudioSource>();
    GameObject& beam = Make("Beam", &object);
    // Beam and effect both start switched off, so finding one active later means that the gun
    // switched it on.
    beam.SetActive(false);
    GameObject& effect = Make("Effect", &object);
    auto& hide = effect.AddComponent<HideAfterTime>();
    hide.time = 0.5f;
    auto& laser = effect.AddComponent<LaserEffect>();
    auto& effectSound = effect.AddComponent<AudioSource>();
    effect.SetActive(false);
    auto& gun = object.AddComponent<Gun>();
    gun.type = 3;
    gun.audioLength = 0.5f;
    // This missile names a child that already exists, by its handle, instead of a template to
    // instantiate.
    gun.missiles.push_back(Missile{"", beam.GetHandle()});
    gun.UpgradeSpeed(2.0f);  // period 0.5: beam 0.25 s, then the effect 0.25 s
    gun.UpgradePower(1);
    gun.UpgradeIncome(1);

    // Two frames end exactly on the 0.25 s boundary with the beam still showing; the change to the
    // effect comes with the next frame.
    Step(0.125f, 2);
    EXPECT_TRUE(beam.ActiveSelf());
    EXPECT_FALSE(effect.ActiveSelf());
    EXPECT_FLOAT_EQ(effectSound.pitch, 1.0f);  // min(0.5 × 2, 3)
    Step(0.125f);
    EXPECT_FALSE(beam.ActiveSelf());
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_FLOAT_EQ(laser.time, 0.025f);
}

TEST_F(GunTest, LobbedMissileLandsHalfAUnitFromItsTemplatePoint) {
    SpawnMonster();
    const Vec3 landing = {0.0f, 0.0f, 0.5f};
    world.GetResources().AddTemplate("Missiles/Grenade", [landing](World& w) -> GameObject& {
        GameObject& shot = w.CreateObject("Grenade");
        auto& move = shot.AddComponent<Move>();
        move.targets = {landing};
        move.velocity = 1.0f;
        return shot;
    });
    Gun& gun = MakeGun(1, 1.0f, 1);
    // Type and missiles are set after MakeGun but before the first Step, so the first shot already
    // uses them.
    gun.type = 1;
    gun.missiles = {Missile{"Missiles/Grenade", {}}};
    Step(0.01f);
    // Also makes sure that the loop below finds a grenade; without one its checks would be skipped
    // and the test would pass.
    ASSERT_EQ(CountRoots("Grenade"), 1);
    for (GameObject* root : world.Roots()) {
        if (root->name != "Grenade") continue;
        const Vec3 target = root->GetComponent<Move>()->targets[0];
        EXPECT_FLOAT_EQ(target.y, 0.0f);
        // Only height and distance are checked, which leaves open in which direction on the ground
        // the landing point is shifted.
        EXPECT_NEAR(Vec3::Distance(target, landing), 0.5f, 1e-5f);
        EXPECT_TRUE(root->GetComponent<Move>()->Started());
    }
}

TEST_F(GunTest, ProjectileShotLeavesAlongTheGunsAimAndShowsTheMuzzleEffect) {
    SpawnMonster();
    world.GetResources().AddTemplate("Missiles/Bullet", [](World& w) -> GameObject& {
        GameObject& shot = w.CreateObject("Bullet");
        auto& move = shot.AddComponent<Move>();
        move.targets = {Vec3{0.0f, 1.0f, 0.0f}};
        move.velocity = 10.0f;
        return shot;
    });
    GameObject& object = Make("Pistol", nullptr, Vec3{0.0f, 1.5f, 1.25f});
    object.LookAlong(Vec3{0.0f, -0.5f, -1.25f});
    auto& animator = object.AddComponent<Animator>();
    object.AddComponent<AudioSource>();
    GameObject& effect = Make("Muzzle", &object);
    auto& hide = effect.AddComponent<HideAfterTime>();
    hide.time = 0.5f;
    effect.SetActive(false);
    auto& gun = object.AddComponent<Gun>();
    gun.missiles = {Missile{"Missiles/Bullet", {}}};
    gun.UpgradeSpeed(4.0f);
    gun.UpgradePower(1);
    gun.UpgradeIncome(1);
    // The animation speed follows UpgradeSpeed at once, before any frame has run. The Animator is
    // therefore added ahead of that call.
    EXPECT_FLOAT_EQ(animator.speed, 4.0f);

    Step(0.01f);
    ASSERT_EQ(CountRoots("Bullet"), 1);
    for (GameObject* root : world.Roots()) {
        if (root->name != "Bullet") continue;
        EXPECT_TRUE(root->GetComponent<Move>()->Started());
        // The bullet must be turned to the gun's forward direction, which points down and toward
        // the origin here, not left in its template orientation.
        EXPECT_TRUE(Near(root->Forward(), object.Forward(), 1e-5f));
    }
    EXPECT_EQ(animator.CurrentState(), "Shoot");
    EXPECT_EQ(animator.PlayCount(), 1);
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_LE(hide.CurrentTime(), 0.125f);  // time / realSpeed, counting down
    // The lower bound leaves room for the frame itself: 0.125 less 0.01 is 0.115, so the check
    // holds whether or not the countdown already ran in the frame of the shot.
    EXPECT_GT(hide.CurrentTime(), 0.1f);
}

TEST_F(GunTest, BodyFlashSwapsTheMaterialThenGlowsWithTheEmissiveOne) {
    SpawnMonster();
    auto glow = std::make_shared<Material>();
    // Registered before the gun is built and stepped, so the path can be resolved when the gun
    // needs the material.
    world.GetResources().AddMaterial("Materials/EmissiveColor", glow);
    auto plain = std::make_shared<Material>();
    auto flash = std::make_shared<Material>();
    GameObject& object = Make("Flamer", nullptr, Vec3{0.0f, 1.5f, 1.25f});
    object.AddComponent<AudioSource>();
    auto& body = Make("Body", &object).AddComponent<SkinnedMeshRenderer>();
    // Slot 0 is the one the test watches. It starts as plain, takes the material of slot 1 on the
    // shot, and later the emissive one.
    body.materials = {plain, flash};
    GameObject& effect = Make("Effect", &object);
    effect.AddComponent<HideAfterTime>().time = 0.5f;
    auto& effectSound = effect.AddComponent<AudioSource>();
    effect.SetActive(false);
    auto& gun = object.AddComponent<Gun>();
    gun.type = 2;
    gun.id = 8;  // the grenade launcher's explosion sound follows the shot sound
    // Added after the Gun component but before the first frame, and still expected to follow the
    // shot sound.
    auto& explosion = Make("Explosion", &object).AddComponent<AudioSource>();
    gun.audioLength = 0.5f;
    gun.UpgradeSpeed(2.0f);
    gun.UpgradePower(1);
    gun.UpgradeIncome(1);

    Step(0.125f);
    EXPECT_EQ(body.materials[0], flash);
    const auto* sound = object.GetComponent<AudioSource>();
    // At speed 2 the shot's pitch is 0.5 × 2 = 1. The effect's source copies pitch and volume,
    // while the explosion takes the same volume with its pitch scaled by a fixed factor.
    EXPECT_FLOAT_EQ(effectSound.pitch, sound->pitch);
    EXPECT_FLOAT_EQ(effectSound.volume, sound->volume);
    EXPECT_FLOAT_EQ(explosion.pitch, sound->pitch * 1.296454f);
    EXPECT_FLOAT_EQ(explosion.volume, sound->volume);
    // Now 0.375 s into a period of 0.5 s, so this is still the first shot, past its flash and in
    // its glowing part.
    Step(0.125f, 2);
    EXPECT_EQ(body.materials[0], glow);
    EXPECT_TRUE(effect.ActiveSelf());
}

}  // namespace
