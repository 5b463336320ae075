/*
 * Turns a screen size and its safe insets into a layout, then places an interface root and its
 * anchored widgets by it. The layout step is pure arithmetic; Apply writes the result into the
 * root's transform and shifts each widget by the change since the last layout. The rect methods go
 * the other way, from a widget's current transform to pixels, so they reflect whatever layout was
 * applied last.
 */
#include "platform/canvas.h"

#include <algorithm>

#include "platform/button.h"
#include "platform/world.h"

// The smaller ratio wins so that the whole reference canvas fits: 1080 x 2400 gives min(1, 1.25) =
// 1.
float Canvas::ScaleFor(float newScreenWidth, float newScreenHeight) {
    return std::min(newScreenWidth / kCanvasWidth, newScreenHeight / kCanvasHeight);
}

CanvasLayout CanvasLayout::For(float newScreenWidth, float newScreenHeight, const SafeInsets& newSafe,
                               float newTopBand, float newBottomBand) {
    CanvasLayout layout;
    // A safe area larger than the screen leaves at least one pixel, so the scale never reaches 0.
    const float x0 = std::clamp(newSafe.left, 0.0f, newScreenWidth - 1.0f);
    const float y0 = std::clamp(newSafe.bottom, 0.0f, newScreenHeight - 1.0f);
    const float width = std::max(1.0f, newScreenWidth - x0 - std::max(0.0f, newSafe.right));
    const float height = std::max(1.0f, newScreenHeight - y0 - std::max(0.0f, newSafe.top));
    layout.landscape = newScreenWidth > newScreenHeight;
    // Taken from the clamped area: 2400 pixels high with 100 kept at the top and 60 at the bottom
    // gives y0 60, height 2240 and insets {100, 60}.
    const Vec2 insets{newScreenHeight - y0 - height, y0};  // pixels at the top and the bottom
    if (layout.landscape) {
        // The interface is a column against the right edge; the scene has the width to its left.
        layout.scale = height / kCanvasHeight;
        // On 1920 x 1080 without insets the scale is 0.5625, the column 607.5 wide and the scene
        // 1312.5; spare stays 0.
        const float column = kCanvasWidth * layout.scale;
        layout.centre = {x0 + width - column * 0.5f, y0 + height * 0.5f};
        layout.insets = {insets.x / layout.scale, insets.y / layout.scale};
        layout.sceneRect = {x0, y0, std::max(1.0f, width - column), height};
        return layout;
    }
    layout.scale = Canvas::ScaleFor(width, height);
    layout.insets = {insets.x / layout.scale, insets.y / layout.scale};
    layout.centre = {x0 + width * 0.5f, y0 + height * 0.5f};
    // The scale is the smaller ratio, so neither spare is negative beyond rounding: 1080 x 2400
    // gives {0, 480}.
    layout.spare = {width / layout.scale - kCanvasWidth, height / layout.scale - kCanvasHeight};
    const float bottom = newBottomBand * layout.scale;
    const float top = newTopBand * layout.scale;
    layout.sceneRect = {x0, y0 + bottom, width, std::max(1.0f, height - bottom - top)};
    return layout;
}

void Canvas::Anchor(GameObject& newWidget, float newSide, bool newStretch, float newBleed) {
    const RectTransform* rect = newWidget.GetComponent<RectTransform>();
    // The size is remembered here and Apply works from it, so repeated layouts do not add up; a
    // height set later is overwritten on stretched or bleeding widgets.
    anchored.push_back(
        {ObjectHandle(&newWidget), newSide, newStretch, newBleed, rect ? rect->size : Vec2{}, 0.0f});
}

void Canvas::Apply(const CanvasLayout& newLayout) {
    GameObject& root = Object();
    root.SetPosition({newLayout.centre.x, newLayout.centre.y, 0.0f});
    root.SetRotation(Quat::Identity());
    root.SetLocalScale({newLayout.scale, newLayout.scale, 1.0f});
    for (Anchored& each : anchored) {
        GameObject* widget = each.widget.Get();
        if (widget == nullptr) continue;
        // Only the change is applied, so whatever else moves the widget (the shop moves the buy button)
        // keeps its own part of the position.
        // A bleeding widget grows by the inset on its side, its centre moving half as far.
        const float bleed = each.bleed > 0.0f   ? newLayout.insets.x
                            : each.bleed < 0.0f ? newLayout.insets.y
                                                : 0.0f;
        // Side 1 and bleed 1 with 480 units spare and a top inset of 100 give 240 + 50 = 290.
        const float offset = each.side * newLayout.spare.y * 0.5f + each.bleed * bleed * 0.5f;
        if (offset != each.appliedY) {
            Vec3 position = widget->LocalPosition();
            position.y += offset - each.appliedY;
            widget->SetLocalPosition(position);
            each.appliedY = offset;
        }
        if (each.stretch || each.bleed != 0.0f) {
            if (auto* rect = widget->GetComponent<RectTransform>()) {
                if (each.stretch) rect->size.x = each.baseSize.x + std::max(0.0f, newLayout.spare.x);
                rect->size.y = each.baseSize.y + bleed;
            }
        }
    }
}

Rect RectTransform::ScreenRect() const {
    const Rect local = LocalRect();
    Vec3 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = {local.x + ((i & 1) ? local.width : 0.0f), local.y + ((i & 2) ? local.height : 0.0f),
                      0.0f};
    }
    Object().TransformPoints(corners);
    // Starting inverted lets the first corner set both bounds; a rotated widget yields its
    // enclosing upright box.
    Vec3 low{1e30f, 1e30f, 0.0f};
    Vec3 high{-1e30f, -1e30f, 0.0f};
    for (const Vec3& screen : corners) {
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y), 0.0f};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y), 0.0f};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect RectTransform::WindowRect() const {
    const Rect screen = ScreenRect();
    // Measures down to the upper edge: on a screen 1920 high, y 100 and height 50 become 1770.
    return {screen.x, GetWorld().ScreenHeight() - (screen.y + screen.height), screen.width, screen.height};
}

void Button::Click() {
    // Calling an empty std::function throws, hence the second test.
    if (interactable && onClick) onClick();
}
