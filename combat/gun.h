#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/abbreviation_memo.h"
#include "core/big_integer.h"
#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_handle.h"

class Animator;
class AudioSource;
class HideAfterTime;
class GameObject;
class SkinnedMeshRenderer;

/// One entry of a gun's `missiles`: a template that each shot copies (the projectile and lobbed-missile
/// types), or an object of the gun itself (the beam, shown only during the shot). A template entry sets
/// `path`; a beam entry sets `object` (the template builder holds the beam's handle).
struct Missile {
    /// Resource path of the template to copy, e.g. "Missiles/Bullet".
    std::string path;
    /// The beam child object.
    ObjectHandle object;
};

/// One owned gun in the gun ring: turns its power, speed and income into the values used per shot, runs its
/// firing clock, and on every shot pays its income, fires by `type`, hurts the monster, plays its sound and
/// shows a damage label and an income label.
///
/// Types: 0 projectile and muzzle effect, 1 lobbed missile, 2 projectile and body flash, any other a beam.
class Gun : public Behaviour {
public:
    /// Shots per second above this are turned into extra damage and income instead.
    static constexpr float kSpeedCap = 20.0f;

    /// The gun's row in the gun table (0..9), set on the template.
    int32_t id = 0;
    /// Damage per shot before the speed cap; shown on the damage label.
    BigInteger power;
    /// Shots per second as set, without the cap.
    float speed = 0.0f;
    /// Money per shot before the speed cap; shown on the income label.
    BigInteger income;
    /// Shot behaviour, set on the template (see the class comment).
    int32_t type = 0;
    /// What the shot fires or shows, set on the template.
    std::vector<Missile> missiles;
    /// Length of the shot sound in seconds, set on the template.
    float audioLength = 0.0f;

    /// Sets the speed and re-derives the capped speed, the shot period and (from the stored power and income)
    /// the real power and income.
    void UpgradeSpeed(float newSpeed);
    /// Sets the power; the real power adds what the speed cap takes away.
    void UpgradePower(const BigInteger& newPower);
    /// Sets the income; the real income adds what the speed cap takes away.
    void UpgradeIncome(const BigInteger& newIncome);

    /// Fires one shot (called by the firing clock).
    void Shoot();
    /// Starts the shot-effect routine: beam or body flash now, the shot effect after newTime seconds.
    void ShowEffect(float newTime);

    /// Damage dealt per shot.
    const BigInteger& RealPower() const { return realPower; }
    /// Shots per second actually fired: `speed` capped at kSpeedCap.
    float RealSpeed() const { return realSpeed; }
    /// Money paid per shot.
    const BigInteger& RealIncome() const { return realIncome; }
    /// Seconds between shots; 0 until the speed is first set.
    float PrepareTime() const { return prepareTime; }
    /// Seconds left on the firing clock.
    float CurrentPrepareTime() const { return currentPrepareTime; }

    void Awake() override;
    void Update() override;

private:
    BigInteger RealAmount(const BigInteger& newAmount) const;
    void Fire();
    void FireProjectile();
    void FireLobbed();
    void PlayShotSound();
    void ShowLabels();
    void ShowLabel(const char* newPath, const Vec3& newWorldPoint, float newScale, std::string newText);
    void StopSound();
    AudioSource* ExplosionAudio() const;
    AudioSource* ShootEffectAudio() const;
    GameObject* MissileObject(size_t newIndex) const;

    // The two labels' texts, remade only when power or income changes.
    AbbreviationMemo powerText;
    AbbreviationMemo incomeText;
    BigInteger realPower;
    float realSpeed = 0.0f;
    BigInteger realIncome;
    float prepareTime = 0.0f;
    float currentPrepareTime = 0.0f;
    // Counts the shots that showed the beam or body flash: a shot's routine takes it back only while no later
    // shot has shown it again, so at high rates the next shot's beam is drawn instead of hidden unseen.
    uint32_t effectShot = 0;
    Handle<Animator> animator;
    Handle<HideAfterTime> shootEffect;
    Handle<AudioSource> audioSource;
};
