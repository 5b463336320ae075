#pragma once

#include <cstdint>
#include <functional>

#include "platform/component.h"
#include "platform/routine_action.h"

class Collider;
class Behaviour;

/// Builds a deferred routine step by step: `StartRoutine().Wait(0.1f).Then([this] { ... })`.
/// Steps run in order; each Wait is in seconds of scaled game time and ends in the first frame whose time is
/// at or after the moment it was reached plus the wait (never in the frame it began). A Then without a Wait
/// before it runs in the next frame's routine phase. The routine dies with its owner's object and stands
/// still while the object is inactive or the time scale is 0.
class RoutineBuilder {
public:
    RoutineBuilder(World& newWorld, int newSlot) : world(&newWorld), slot(newSlot) {}
    /// Waits newSeconds of scaled game time before the next step.
    RoutineBuilder& Wait(float newSeconds);
    /// Runs newAction (any callable with no arguments) when the routine gets there.
    RoutineBuilder& Then(RoutineAction newAction);
    /// The routine's id (for World::StopRoutine).
    int Id() const;

private:
    World* world;
    int slot;
};

/// A scripted component. The World calls its hooks in this order (see World::Frame):
/// - Awake: the creation step, once, when the object is created (after a template's whole tree is built) or,
///   for an object created inactive, when it first becomes active.
/// - Start: the first-activation step, once, before the first Update, always after the code that created the
///   object has returned: at the start-up phase of the next World::Frame (or at World::RunPendingStarts).
/// - Update: once per frame while `enabled` and the object is active in the hierarchy.
/// - OnTriggerEnter: when a trigger contact between a collider of this object and another begins.
/// Inactive objects and disabled behaviours get no steps and keep their state; Start waits until both are on.
class Behaviour : public Component {
public:
    /// The objects whose contacts an OnTriggerEnter reacts to. A class that overrides OnTriggerEnter and
    /// ignores every object without a SphereCollider says so with
    /// `static constexpr ContactsFrom kContactsFrom = ContactsFrom::SphereCarriers;`, so the contact step
    /// never tests it against others of its kind. Classes that do not override OnTriggerEnter take part in
    /// no contact of their own.
    enum class ContactsFrom : uint8_t { AnyObject, SphereCarriers };
    static constexpr ContactsFrom kContactsFrom = ContactsFrom::AnyObject;

    /// Switched off, the behaviour gets no Start or Update (its routines go on).
    bool enabled = true;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnTriggerEnter(Collider& newOther) { (void)newOther; }
    /// Runs once at the end of a frame for which World::RequestEndOfFrame asked it.
    virtual void EndOfFrame() {}

    /// True while enabled and the object is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Starts a deferred routine owned by this behaviour.
    RoutineBuilder StartRoutine();

    /// The scaled frame time of the current frame (seconds).
    float DeltaTime() const;

private:
    friend class World;
    bool awoken = false;
    bool started = false;
    bool endOfFrameRequested = false;
    unsigned long long creationOrder = 0;
};
