#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"

enum class TextAlignment { Left, Center, Right };

/// A text label (and the rich-text label: with `richText` set, `<color=#RRGGBB>..</color>` and `<b>..</b>`
/// tags are read; `color` tints the whole). Drawn in its object's RectTransform (or around its position if it
/// has none), `fontSize` in the object's local units.
class Text : public Component {
public:
    std::string text;
    ColorRGBA color = ColorRGBA::White();
    float fontSize = 48.0f;
    TextAlignment alignment = TextAlignment::Center;
    bool richText = false;
    /// Blocks touches to what lies under it (off for labels).
    bool raycastTarget = false;
};

/// The rich-text label is the same component.
using RichText = Text;
