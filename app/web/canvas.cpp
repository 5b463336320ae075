/*
 * Keeps the canvas's drawing buffer matched to its place on the page, measuring anew on each
 * Update.
 */
#include "app/web/canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kCanvas = "#canvas";
}

bool WebCanvas::Update(double newResolution) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS)
        return false;
    // A canvas laid out at zero size (a page still loading) keeps one pixel rather than an invalid buffer.
    cssWidth = std::max(cssWidth, 1.0);
    cssHeight = std::max(cssHeight, 1.0);
    const double ratio = emscripten_get_device_pixel_ratio() * newResolution;
    const WebCanvasSize wanted{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                               std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    // Taken from the rounded size, so the canvas's far edge maps exactly onto the buffer's, and
    // set before the early return because the CSS size can change while the rounded size does not.
    scaleX = static_cast<float>(wanted.width / cssWidth);
    scaleY = static_cast<float>(wanted.height / cssHeight);
    if (wanted == size) return false;
    size = wanted;
    // Setting a canvas's size clears it, so this runs only on a change.
    emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
    return true;
}
