#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/texture.h"

/// A picture cut from a texture: `rect` in texture pixels (x, y from the top left of the texture).
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    /// Nine-slice borders in texture pixels (left, bottom, right, top); all 0 for a plain stretch.
    float borderLeft = 0.0f;
    float borderBottom = 0.0f;
    float borderRight = 0.0f;
    float borderTop = 0.0f;
};

/// A sprite sheet: sprites in the loader's order, so index k is entry k.
using SpriteSheet = std::vector<std::shared_ptr<Sprite>>;
