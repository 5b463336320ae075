#include "platform/canvas.h"

#include <algorithm>

#include "platform/button.h"
#include "platform/world.h"

float Canvas::ScaleFor(float newScreenWidth, float newScreenHeight) {
    return std::min(newScreenWidth / kCanvasWidth, newScreenHeight / kCanvasHeight);
}

Rect RectTransform::ScreenRect() const {
    const Rect local = LocalRect();
    const GameObject& object = Object();
    Vec3 low{1e30f, 1e30f, 0.0f};
    Vec3 high{-1e30f, -1e30f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        const Vec3 corner{local.x + ((i & 1) ? local.width : 0.0f), local.y + ((i & 2) ? local.height : 0.0f),
                          0.0f};
        const Vec3 screen = object.TransformPoint(corner);
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y), 0.0f};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y), 0.0f};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect RectTransform::WindowRect() const {
    const Rect screen = ScreenRect();
    return {screen.x, GetWorld().ScreenHeight() - (screen.y + screen.height), screen.width, screen.height};
}

void Button::Click() {
    if (interactable && onClick) onClick();
}
