#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/art/canvas.h"
#include "platform/sprite.h"

/// One picture for an atlas, with its nine-slice borders in pixels (0 for a plain stretch).
struct SpriteArt {
    std::string name;
    ArtCanvas canvas;
    float border = 0.0f;
};

/// Packs pictures into one texture (rows of up to `newColumns`, with a clear gutter so filtering never bleeds
/// between neighbours) and returns one sprite per picture, in order, all sharing that texture.
SpriteSheet PackSprites(const std::string& newTextureName, std::vector<SpriteArt> newArts,
                        int newColumns = 8);
