#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_handle.h"

/// Width and height of the portrait reference canvas, in canvas units.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

/// Edges of the screen a phone keeps for itself (notch, rounded corners, home bar), in screen pixels.
struct SafeInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

/// Where the interface roots go on a screen: their scale and centre, how many canvas units the screen has
/// beyond the 1080 x 1920 reference, and the part of the screen left for the 3D scene.
///
/// Portrait (width <= height): the reference canvas is scaled by the smaller of width / 1080 and
/// height / 1920 of the safe area and centred in it; top-anchored widgets move up and bottom-anchored ones
/// down by half the spare height, stretched ones widen by the spare width. Landscape: the canvas is a full-
/// height column (scale height / 1920) against the right edge, and the scene has the rest of the width.
struct CanvasLayout {
    float scale = 1.0f;
    Vec2 centre;     // screen pixels, origin bottom left
    Vec2 spare;      // canvas units beyond 1080 x 1920 (0 in landscape)
    Vec2 insets;     // canvas units of the safe insets at the top (x) and at the bottom (y)
    Rect sceneRect;  // screen pixels, origin bottom left: what the interface leaves free
    bool landscape = false;

    /// newTopBand and newBottomBand: canvas units at the top and bottom of the reference canvas that the
    /// interface covers in portrait.
    static CanvasLayout For(float newScreenWidth, float newScreenHeight, const SafeInsets& newSafe,
                            float newTopBand, float newBottomBand);
};

/// Makes its object an interface root laid over the screen. The World places the root every frame (and on
/// SetScreenSize) by CanvasLayout: its world position is the layout's centre and its scale the layout's
/// scale, so children's local positions are canvas units from the canvas centre, x right and y up.
/// Roots draw in creation order (`sortOrder` first), later ones on top.
class Canvas : public Component {
public:
    int sortOrder = 0;
    /// Canvas units at the top and bottom of the reference canvas this root's widgets cover (the top bar
    /// and the shop panel); the World frames its camera in what they leave free.
    float topBand = 0.0f;
    float bottomBand = 0.0f;

    /// Canvas units to screen pixels on a screen without safe insets, portrait rule.
    static float ScaleFor(float newScreenWidth, float newScreenHeight);

    /// Keeps a widget at the top (newSide +1) or bottom (-1) edge of the screen in portrait: its local y
    /// moves by half the spare height. newStretch widens its RectTransform by the spare width (backgrounds);
    /// newBleed +1 or -1 makes it reach on into the top or bottom safe inset (a background behind the notch
    /// or the home bar, where nothing else is drawn).
    void Anchor(GameObject& newWidget, float newSide, bool newStretch = false, float newBleed = 0.0f);
    /// Places the root and its anchored widgets for a layout.
    void Apply(const CanvasLayout& newLayout);

private:
    struct Anchored {
        ObjectHandle widget;
        float side = 0.0f;
        bool stretch = false;
        float bleed = 0.0f;
        Vec2 baseSize;
        float appliedY = 0.0f;  // the offset now added to the widget's local y
    };
    std::vector<Anchored> anchored;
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
