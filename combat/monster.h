#pragma once

#include "core/big_integer.h"
#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/math.h"

class Rotate;

/// The monster in the middle of the arena: takes its health from the level when it first becomes active,
/// leans away from hits and bleeds, keeps the health bar and text current, and on death is thrown back,
/// drops money and, half a second later, counts itself in the level, asks for the next monster and goes.
///
/// Its template carries a Rotate (one target before the monster adds its rest pose), a Move (one target) and
/// a MeshFilter whose mesh the spawn routine sets.
class Monster : public Behaviour {
public:
    /// Seconds between the killing hit and the disappearance.
    static constexpr float kDisappearTime = 0.5f;

    /// Health left; 0 or less means dead.
    BigInteger currentHealth;

    /// One hit of newDamage from a gun whose forward axis is newDirection.
    void ApplyDamage(const BigInteger& newDamage, const Vec3& newDirection);

    /// Health at full strength.
    const BigInteger& FullHealth() const { return fullHealth; }
    /// Direction toward which hits push the monster's up axis.
    Vec3 UpTarget() const { return upTarget; }
    /// Seconds left until a dead monster disappears.
    float DisappearTime() const { return disappearTime; }

    void Start() override;
    void Update() override;
    /// Shows the health once a frame, however many hits it took.
    void EndOfFrame() override;

private:
    void Lean(float newRatio, const Vec3& newFlat, const Vec3& newDirection);
    void TurnUpOnto(const Vec3& newUp);
    void Die(const Vec3& newFlat);
    void DropMoney();
    void SplashBlood(const Vec3& newPosition, float newSizeFactor, bool newResize);
    void Disappear();
    void RefreshHealthDisplay();

    BigInteger fullHealth;
    Handle<Rotate> rotate;
    Vec3 upTarget = Vec3::Up();
    float disappearTime = kDisappearTime;
    bool healthChanged = false;
};
