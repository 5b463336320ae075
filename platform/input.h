#pragma once

#include <vector>

#include "platform/math.h"

/// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger on the screen. `position` is in screen pixels, origin bottom left, y up (the same space as
/// Camera::WorldToScreenPoint and Camera::ScreenPointToRay take and give).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

/// Touches of the current frame, fed by whoever drives the World (mouse, touch screen, input script).
///
/// Feeding: call BeginTouch / MoveTouch / EndTouch between frames with window coordinates (pixels, origin top
/// left, y down, as windows and the input script give them); World::Frame turns the queued events into this
/// frame's touches during its input phase. A touch that begins is reported Began in the next frame; one that
/// ends is reported Ended in the next frame (a touch that begins and ends between the same two frames is
/// Began in one frame and Ended in the following one) and gone after it.
class Input {
public:
    void BeginTouch(int newFingerId, Vec2 newWindowPoint);
    void MoveTouch(int newFingerId, Vec2 newWindowPoint);
    void EndTouch(int newFingerId);

    /// Touches present this frame, in the order they began.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int newIndex) const { return touches.at(static_cast<size_t>(newIndex)); }
    const std::vector<Touch>& Touches() const { return touches; }

    /// Called by World::Frame: applies the queued events (screen height to flip y).
    void BeginFrame(float newScreenHeight);

private:
    enum class EventKind { Begin, Move, End };
    struct Event {
        EventKind kind;
        int fingerId;
        Vec2 windowPoint;
    };
    std::vector<Event> queued;
    std::vector<Event> applying;
    std::vector<Touch> touches;
    std::vector<int> endingNextFrame;
};
