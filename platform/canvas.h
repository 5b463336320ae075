#pragma once

#include "platform/component.h"
#include "platform/math.h"

/// Width and height of the portrait reference canvas, in canvas units.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

/// Makes its object an interface root laid over the screen. The World places the root every frame (and on
/// SetScreenSize): its world position is the screen centre and its scale the uniform factor that fits the
/// 1080 x 1920 reference canvas into the screen (letterboxed: the smaller of width ÷ 1080 and height ÷ 1920),
/// so children's local positions are canvas units from the canvas centre, x right and y up.
/// Roots draw in creation order (`sortOrder` first), later ones on top.
class Canvas : public Component {
public:
    int sortOrder = 0;

    /// Canvas units to screen pixels.
    static float ScaleFor(float newScreenWidth, float newScreenHeight);
};

/// Size and pivot of a widget. Its object's transform places the pivot; the rect extends `size` (in the
/// object's local units, so canvas units under a root of scale 1) around it.
class RectTransform : public Component {
public:
    Vec2 size = {100.0f, 100.0f};
    /// Where the object's position lies in the rect: (0, 0) lower left, (0.5, 0.5) centre, (1, 1) upper
    /// right.
    Vec2 pivot = {0.5f, 0.5f};

    /// The rect in the object's local units, relative to its position.
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    /// The rect on the screen in pixels, origin bottom left (the bounds of the transformed corners).
    Rect ScreenRect() const;
    /// The same rect with origin top left, y down (window coordinates, as the state JSON gives it).
    Rect WindowRect() const;
};
