/*
 * Packs pictures into one shared RGBA texture in two passes. The first only assigns each picture a
 * spot and grows the total size; the second copies pixels and makes the sprites, once the size is
 * final and the memory allocated.
 */
#include "content/art/atlas.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int Gutter = 2;

}  // namespace

SpriteSheet PackSprites(const std::string& newTextureName, std::vector<SpriteArt> newArts, int newColumns) {
    // Shelf packing: each row is as tall as its tallest picture.
    struct Spot {
        int x, y;
    };
    std::vector<Spot> spots;
    int width = 0, height = 0, rowX = Gutter, rowY = Gutter, rowHeight = 0;
    for (std::size_t i = 0; i < newArts.size(); ++i) {
        // Starts a new shelf below the tallest picture of the last one. newColumns must be above
        // 0.
        if (i > 0 && i % static_cast<std::size_t>(newColumns) == 0) {
            rowY += rowHeight + Gutter;
            rowX = Gutter;
            rowHeight = 0;
        }
        const ArtCanvas& c = newArts[i].canvas;
        spots.push_back({rowX, rowY});
        rowX += c.Width() + Gutter;
        rowHeight = std::max(rowHeight, c.Height());
        width = std::max(width, rowX);
        // Both sizes include the closing gutter: pictures of 10x5 and 6x8 in one row land at (2,
        // 2) and (14, 2) in a 22x12 texture.
        height = std::max(height, rowY + rowHeight + Gutter);
    }
    auto texture = std::make_shared<Texture>();
    texture->name = newTextureName;
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    SpriteSheet sheet;
    for (std::size_t i = 0; i < newArts.size(); ++i) {
        const ArtCanvas& c = newArts[i].canvas;
        for (int y = 0; y < c.Height(); ++y) {
            // Rows are copied one by one because picture and texture differ in row length; 4 bytes
            // per pixel.
            const std::size_t to = (static_cast<std::size_t>(spots[i].y + y) * width + spots[i].x) * 4;
            std::memcpy(&texture->pixels[to], &c.Pixels()[static_cast<std::size_t>(y) * c.Width() * 4],
                        static_cast<std::size_t>(c.Width()) * 4);
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = newArts[i].name;
        sprite->texture = texture;
        sprite->rect = {static_cast<float>(spots[i].x), static_cast<float>(spots[i].y),
                        static_cast<float>(c.Width()), static_cast<float>(c.Height())};
        sprite->borderLeft = sprite->borderBottom = sprite->borderRight = sprite->borderTop =
            newArts[i].border;
        sheet.push_back(std::move(sprite));
    }
    return sheet;
}
