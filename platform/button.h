#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/math.h"

/// A touchable button: its hit area is the RectTransform of its object. A touch that begins over it (it being
/// the topmost touch-taking widget there) and ends over it while `interactable` clicks it: `onClick` runs in
/// the input phase of the frame in which the touch ends (World::Frame, before any Start or Update). The
/// headless runner's `press` goes through the same path. While not interactable, renderers tint its images
/// with `disabledTint`.
class Button : public Component {
public:
    bool interactable = true;
    std::function<void()> onClick;
    ColorRGBA disabledTint = {0.78f, 0.78f, 0.78f, 0.5f};

    /// Runs onClick if interactable (what a completed touch does).
    void Click();
};
