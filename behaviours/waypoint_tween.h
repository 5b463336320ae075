#pragma once

#include <boost/container/small_vector.hpp>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"

/// The shared waypoint algorithm of Move, LocalMove, LocalResize and Rotate: carries one property of the
/// object through `targets` at `velocity`, one straight segment after another, with a pause of `delayTime`
/// before the first segment (and again at each wrap of a looping run). `Value` is the property's type; the
/// subclass says how to read, write, measure and interpolate it. All arithmetic is in 32-bit floats.
template <class Value>
class WaypointTween : public Behaviour {
public:
    /// Waypoints in visiting order (for Rotate: Euler angles in degrees). Room for a few in the behaviour
    /// itself: shots and labels are made with one or two, many times a second.
    boost::container::small_vector<Vec3, 4> targets;
    float velocity = 0.0f;
    float delayTime = 0.0f;
    bool autoBegin = false;
    bool loop = false;

    /// Starts a run from element 0, from wherever the property is now; restarts a running one.
    void Begin() {
        if (targets.empty()) {
            // Nothing to visit: said once, and the property stays where it is.
            Stop("has no waypoints; it does not run");
            return;
        }
        started = true;
        currentDelaytime = delayTime;
        id = 0;
        time = Measure(Current(), Waypoint(targets.at(0))) / velocity;
    }

    void Start() override {
        if (autoBegin) Begin();
    }

    void Update() override {
        const float frameTime = DeltaTime();
        float d = currentDelaytime;
        if (!(d > 0.0f)) {
            if (time > 0.0f) {
                StepSegment(frameTime);
            } else if (started && loop) {
                // A looping run whose segment had no time left starts over, pause included.
                Begin();
            }
            d = currentDelaytime;
        }
        if (d > 0.0f) currentDelaytime = d - frameTime;
    }

    /// Working state, for inspection.
    float SegmentTime() const { return time; }
    float CurrentDelayTime() const { return currentDelaytime; }
    int Id() const { return id; }
    bool Started() const { return started; }

protected:
    virtual Value Current() const = 0;
    virtual void Set(const Value& newValue) = 0;
    virtual Value Waypoint(const Vec3& newTarget) const = 0;
    virtual float Measure(const Value& newFrom, const Value& newTo) const = 0;
    /// The value the fraction newFraction of the way from newFrom to newTo (the fraction clamped to [0, 1]).
    virtual Value Interpolate(const Value& newFrom, const Value& newTo, float newFraction) const = 0;

private:
    // Ends the run where the property is, saying why once.
    void Stop(const char* newWhy) {
        if (!reportedEmpty) Log::Error("a tween on " + Object().name + " " + newWhy);
        reportedEmpty = true;
        started = false;
        time = 0.0f;
    }

    void StepSegment(float frameTime) {
        if (static_cast<size_t>(id) >= targets.size()) {
            // The waypoints were cut while a run was going: it ends where it is.
            Stop("lost its waypoints while running; it stops");
            return;
        }
        const Value from = Current();
        const Value to = Waypoint(targets.at(static_cast<size_t>(id)));
        Set(Interpolate(from, to, frameTime / time));
        time = time - frameTime;
        if (!(time <= 0.0f)) return;
        // Arrival: exactly onto the waypoint; the rest of this frame's time is dropped.
        Set(Waypoint(targets.at(static_cast<size_t>(id))));
        id = id + 1;
        const int count = static_cast<int>(targets.size());
        if (loop) {
            id = id % count;
            time = Measure(Current(), Waypoint(targets.at(static_cast<size_t>(id)))) / velocity;
        } else if (id < count) {
            time = Measure(Current(), Waypoint(targets.at(static_cast<size_t>(id)))) / velocity;
        }
        if (id == 0) currentDelaytime = delayTime;
    }

    float time = 0.0f;
    float currentDelaytime = 0.0f;
    int id = 0;
    bool started = false;
    bool reportedEmpty = false;
};

/// A tween of a Vec3 property: straight-line distance, component-wise linear steps.
class VectorTween : public WaypointTween<Vec3> {
protected:
    Vec3 Waypoint(const Vec3& newTarget) const override { return newTarget; }
    float Measure(const Vec3& newFrom, const Vec3& newTo) const override {
        return Vec3::Distance(newFrom, newTo);
    }
    Vec3 Interpolate(const Vec3& newFrom, const Vec3& newTo, float newFraction) const override;
};
