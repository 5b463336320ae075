#pragma once

#include <string_view>

#include "render/font_atlas.h"
#include "render/quad_batch.h"
#include "render/rich_text.h"

/// Where and how one text is set. Layout runs in box units (x right, y down from the box's top left corner,
/// `width` x `height`); `origin`, `axisX` and `axisY` carry a box point (x, y) to quad coordinates
/// origin + axisX * x + axisY * y, so a rotated or scaled widget sets its text the same way.
struct TextBox {
    float width = 0, height = 0;
    float originX = 0, originY = 0;
    float axisXx = 1, axisXy = 0;
    float axisYx = 0, axisYy = 1;
    float fontSize = 40;
    int alignX = 0;  // -1 left, 0 centre, 1 right
    int alignY = 0;  // -1 top, 0 middle, 1 bottom
    Rgba color;
    bool rich = false;
    bool wrap = false;  // break lines at spaces to fit the width
    bool outline = true;
    // Where the glyph atlas sits in the texture the batch samples (the texture cache's glyph slot).
    float u0 = 0, v0 = 0, uScale = 1, vScale = 1;
};

/// Measured lines of a text: how many visible characters each holds and how wide it is.
struct TextLines {
    static constexpr int MaxLines = 32;
    int count = 0;
    int characters[MaxLines] = {};
    float widths[MaxLines] = {};
    float widest = 0;
};

/// Breaks a text into lines (newlines, and spaces when wrapping), measured at the box's font size.
TextLines MeasureText(const FontAtlas& newFont, std::string_view newText, const TextBox& newBox);

/// Adds one quad per visible glyph to the batch (the batch must have the font texture set).
void DrawText(QuadBatch& newBatch, const FontAtlas& newFont, std::string_view newText, const TextBox& newBox);
