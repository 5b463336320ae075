/*
 * Collects touch events as they arrive and turns them into one consistent set of touches per
 * frame. The feeding methods only queue; BeginFrame ages last frame's touches, applies held-back
 * ends, then replays the queue in order. Between two BeginFrame calls the touches therefore do not
 * change.
 */
#include "platform/input.h"

#include <algorithm>

void Input::BeginTouch(int newFingerId, Vec2 newWindowPoint) {
    queued.push_back({EventKind::Begin, newFingerId, newWindowPoint});
}

void Input::MoveTouch(int newFingerId, Vec2 newWindowPoint) {
    queued.push_back({EventKind::Move, newFingerId, newWindowPoint});
}

void Input::EndTouch(int newFingerId) {
    queued.push_back({EventKind::End, newFingerId, {}});
}

void Input::BeginFrame(float newScreenHeight) {
    std::erase_if(touches, [](const Touch& each) { return each.phase == TouchPhase::Ended; });
    for (Touch& each : touches) each.phase = TouchPhase::Stationary;
    auto live = [this](int fingerId) -> Touch* {
        auto found = std::find_if(touches.begin(), touches.end(), [&](const Touch& each) {
            // Ended touches are passed over, so a finger that comes down again in the frame its
            // old touch ends gets a new entry.
            return each.fingerId == fingerId && each.phase != TouchPhase::Ended;
        });
        return found == touches.end() ? nullptr : &*found;
    };
    // Ends held back last frame, for touches that began and ended between the same two frames.
    for (int fingerId : endingNextFrame) {
        if (Touch* touch = live(fingerId)) touch->phase = TouchPhase::Ended;
    }
    endingNextFrame.clear();
    // applying was left empty, so the swap also empties queued, and both vectors keep their
    // memory.
    applying.swap(queued);
    for (const Event& event : applying) {
        // On a screen 1080 high, window y 80 becomes 1000.
        const Vec2 screen{event.windowPoint.x, newScreenHeight - event.windowPoint.y};
        Touch* touch = live(event.fingerId);
        switch (event.kind) {
            case EventKind::Begin:
                if (touch != nullptr) {
                    touch->position = screen;
                } else {
                    touches.push_back({event.fingerId, TouchPhase::Began, screen});
                }
                break;
            case EventKind::Move:
                if (touch == nullptr) break;
                // A touch that began this frame stays Began when it moves, so readers don't miss
                // its start; only its position follows.
                if (touch->position != screen && touch->phase != TouchPhase::Began)
                    touch->phase = TouchPhase::Moved;
                touch->position = screen;
                break;
            case EventKind::End:
                if (touch == nullptr) break;
                if (touch->phase == TouchPhase::Began) {
                    endingNextFrame.push_back(event.fingerId);
                } else {
                    touch->phase = TouchPhase::Ended;
                }
                break;
        }
    }
    applying.clear();
}
