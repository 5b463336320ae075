#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/sprite.h"

/// A sprite drawn in the world, centred on its object: `size` in local units (width along x, height along y).
/// With `billboard` it always faces the camera; otherwise it lies in the object's x-y plane facing -z.
class SpriteRenderer : public Component {
public:
    bool enabled = true;
    std::shared_ptr<Sprite> sprite;
    Vec2 size = {1.0f, 1.0f};
    ColorRGBA color = ColorRGBA::White();
    bool billboard = false;
    bool additive = false;
};
