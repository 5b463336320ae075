/*
 * Passes the page's touches and left mouse button to the game's input as one stream of finger
 * presses. The browser calls OnTouch or OnMouse with the WebInput as user data; they pick out what
 * changed and call its touch methods, which scale the point and forward it. The browser holds that
 * raw pointer, so the object must stay in place until its destructor has removed the callbacks.
 */
#include "app/web/input.h"

#include <emscripten/html5.h>

#include "app/web/canvas.h"
#include "platform/input.h"

namespace {

constexpr const char* kCanvas = "#canvas";

WebInput& Self(void* newUserData) {
    return *static_cast<WebInput*>(newUserData);
}

EM_BOOL OnTouch(int newType, const EmscriptenTouchEvent* newEvent, void* newUserData) {
    WebInput& self = Self(newUserData);
    for (int i = 0; i < newEvent->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = newEvent->touches[i];
        // The list also holds fingers that did not change; without this test, lifting one finger
        // would end the others too.
        if (!touch.isChanged) continue;
        const int finger = static_cast<int>(touch.identifier);
        switch (newType) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                self.BeginTouch(finger, touch.targetX, touch.targetY);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                self.MoveTouch(finger, touch.targetX, touch.targetY);
                break;
            default:  // touchend, touchcancel
                self.EndTouch(finger);
                break;
        }
    }
    return EM_TRUE;  // no scrolling, zooming or synthetic mouse events
}

EM_BOOL OnMouse(int newType, const EmscriptenMouseEvent* newEvent, void* newUserData) {
    WebInput& self = Self(newUserData);
    // Other buttons are left to the browser. A move reports no button change, so it is not
    // filtered by button.
    if (newEvent->button != 0 && newType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    switch (newType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            self.SetMouseDown(true);
            self.BeginTouch(WebInput::kMouseFinger, newEvent->targetX, newEvent->targetY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // Moves with the button up are only hovering: no finger is down that could move.
            if (self.MouseDown())
                self.MoveTouch(WebInput::kMouseFinger, newEvent->targetX, newEvent->targetY);
            return EM_FALSE;
        default:  // mouseup, anywhere on the page: a press that leaves the canvas still ends
            // The window also hears releases of presses that began outside the canvas; these have
            // no touch to end.
            if (!self.MouseDown()) return EM_FALSE;
            self.SetMouseDown(false);
            self.EndTouch(WebInput::kMouseFinger);
            return EM_TRUE;
    }
}

}  // namespace

WebInput::WebInput(Input& newInput, const WebCanvas& newCanvas) : input(newInput), canvas(newCanvas) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
}

WebInput::~WebInput() {
    // A null callback removes the listener. Each call must name the target it was registered on,
    // which for mouseup is the window.
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// The scale is read at each event, so points follow the latest canvas size: at a scale of 1.5, CSS
// point (100, 40) becomes (150, 60). The set holds an id once, even if it begins twice.
void WebInput::BeginTouch(int newFingerId, long newCssX, long newCssY) {
    fingersDown.insert(newFingerId);
    input.BeginTouch(newFingerId, Vec2{static_cast<float>(newCssX) * canvas.ScaleX(),
                                       static_cast<float>(newCssY) * canvas.ScaleY()});
}

void WebInput::MoveTouch(int newFingerId, long newCssX, long newCssY) {
    input.MoveTouch(newFingerId, Vec2{static_cast<float>(newCssX) * canvas.ScaleX(),
                                      static_cast<float>(newCssY) * canvas.ScaleY()});
}

void WebInput::EndTouch(int newFingerId) {
    // Erasing an id that is not in the set does nothing, so an end without a begin leaves
    // AnyFingerDown right.
    fingersDown.erase(newFingerId);
    input.EndTouch(newFingerId);
}
