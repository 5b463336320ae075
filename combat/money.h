#pragma once

#include "core/big_integer.h"
#include "platform/behaviour.h"

/// A money pickup dropped by a dying monster: claimed when an object with a sphere collider (the collector)
/// touches it, or by itself 30 seconds after it was made.
class Money : public Behaviour {
    // First, beside the flags its step reads: a pickup's countdown runs every frame, for hundreds of them.
    float time = kLifeTime;

public:
    /// Only the collector's sphere claims a pickup, so pickups are never tested against each other.
    static constexpr ContactsFrom kContactsFrom = ContactsFrom::SphereCarriers;
    /// Seconds after which an untouched pickup claims itself.
    static constexpr float kLifeTime = 30.0f;

    /// The amount paid when claimed; set by the monster right after making the pickup.
    BigInteger value;

    /// Pays `value`, shows a rising "+" label, plays the money sound and removes the pickup.
    void Claim();

    /// Seconds left until the pickup claims itself.
    float TimeLeft() const { return time; }

    void Update() override;
    void OnTriggerEnter(Collider& newOther) override;
};
