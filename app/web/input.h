#pragma once

// Web build only: the page's touches and mouse clicks, fed to the World's input.

#include <set>

class Input;
class WebCanvas;

/// Listens on the canvas through emscripten/html5.h: each finger is a touch (began, moved, ended; a cancelled
/// touch ends), and the left mouse button stands in for a finger on a desktop browser. Points are turned from
/// CSS pixels into canvas pixels, origin top left, as Input expects. The listeners keep the browser from
/// scrolling, zooming or sending the synthetic mouse events that follow a touch.
class WebInput {
public:
    WebInput(Input& newInput, const WebCanvas& newCanvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    /// Finger id used for the mouse; touch identifiers from the browser are small non-negative numbers.
    static constexpr int kMouseFinger = -1;

    void BeginTouch(int newFingerId, long newCssX, long newCssY);
    void MoveTouch(int newFingerId, long newCssX, long newCssY);
    void EndTouch(int newFingerId);
    bool MouseDown() const { return mouseDown; }
    void SetMouseDown(bool newDown) { mouseDown = newDown; }
    /// True while a finger (or the mouse button) is down on the canvas.
    bool AnyFingerDown() const { return !fingersDown.empty(); }

private:
    Input& input;
    const WebCanvas& canvas;
    bool mouseDown = false;
    std::set<int> fingersDown;
};
