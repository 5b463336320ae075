#include "app/web/safe_area.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/world.h"

namespace {

// Shares of the canvas's width (left, right) and height (top, bottom): they stay true while the canvas is
// resized or its resolution changes, until the page measures again.
SafeInsets measuredShares;

float Share(float newValue) {
    return newValue > 0.0f ? std::min(newValue, 0.4f) : 0.0f;  // NaN and nonsense become no inset
}

}  // namespace

/// Called by the page (web/ringfire_page.js) whenever it measures the insets: each as a share of the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void ringfire_set_safe_insets(float newLeft, float newTop, float newRight,
                                                              float newBottom) {
    measuredShares = {Share(newLeft), Share(newTop), Share(newRight), Share(newBottom)};
}

void ApplyWebSafeInsets(World& newWorld, int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return;
    // The insets are shares of the screen, turned into the pixels of the size the frame is laid out at.
    const float width = float(newWidth), height = float(newHeight);
    const SafeInsets pixels{measuredShares.left * width, measuredShares.top * height,
                            measuredShares.right * width, measuredShares.bottom * height};
    if (!(pixels == newWorld.GetSafeInsets())) newWorld.SetSafeInsets(pixels);
}
