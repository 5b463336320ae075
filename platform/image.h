#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/sprite.h"

/// A picture filling its object's RectTransform. With `filled`, only the fraction `fillAmount` (0..1) from
/// the left is drawn (bars). `raycastTarget` (accepts touches) makes it take touches: a touch on it reaches
/// the Button on its object or nearest ancestor, and nothing under it.
class Image : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    ColorRGBA color = ColorRGBA::White();
    bool filled = false;
    float fillAmount = 1.0f;
    bool raycastTarget = true;
};
