#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/math.h"

class AudioSource;

/// A touchable button: its hit area is the RectTransform of its object. A touch that begins over it (it being
/// the topmost touch-taking widget there) and ends over it while `interactable` clicks it: `onClick` runs in
/// the input phase of the frame in which the touch ends (World::Frame, before any Start or Update). The
/// headless runner's `press` goes through the same path. While not interactable, renderers tint its images
/// with `disabledTint`.
///
/// While a finger that began on it is held over it and it is interactable, it is pressed: renderers darken
/// it with `pressedTint` and shrink it to `pressedScale` about its centre, and `pressSound` (if any) plays
/// when the finger comes down. The World sets the flag in its input phase; the button's transform is left
/// alone, so layouts and hit areas do not move under the finger.
class Button : public Component {
public:
    bool interactable = true;
    std::function<void()> onClick;
    ColorRGBA disabledTint = {0.78f, 0.78f, 0.78f, 0.5f};
    ColorRGBA pressedTint = {0.72f, 0.72f, 0.72f, 1.0f};
    float pressedScale = 0.94f;
    /// The soft click of a touch coming down on the button.
    Handle<AudioSource> pressSound;

    /// Runs onClick if interactable (what a completed touch does).
    void Click();
    /// True while held (see above).
    bool IsPressed() const { return pressed; }

private:
    friend class World;
    bool pressed = false;
};
