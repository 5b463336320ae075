// Sprites made by code: each picture lies wholly inside its own cell of its texture (nothing cut off at the
// edge, nothing bleeding into a neighbour) and shows something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/interface/sprites.h"

namespace {

// Pairs a sprite with a label for failure messages. AllSprites gathers the sheets and the
// path-keyed sprites into one list of these, the cell test reads their pixels through AlphaAt, and
// a separate test compares the two sound icons.
struct Named {
    std::string name;
    std::shared_ptr<Sprite> sprite;
};

std::vector<Named> AllSprites() {
    std::vector<Named> all;
    const SpriteSheet icons = MakeIconSheet();
    for (std::size_t i = 0; i < icons.size(); ++i) all.push_back({"icon " + std::to_string(i), icons[i]});
    const SpriteSheet backgrounds = MakeBackgroundSheet();
    for (std::size_t i = 0; i < backgrounds.size(); ++i)
        all.push_back({"background " + std::to_string(i), backgrounds[i]});
    for (auto& [path, sprite] : MakeUiSprites()) all.push_back({path, sprite});
    for (auto& [path, sprite] : MakeEffectSprites()) all.push_back({path, sprite});
    for (auto& [path, sprite] : MakeGunIcons()) all.push_back({path, sprite});
    return all;
}

// Takes coordinates relative to the sprite's cell and returns the fourth byte of that pixel. It
// does no bounds check, so callers must stay within 0 to width - 1 and 0 to height - 1 and must
// have checked the cell against the texture.
int AlphaAt(const Sprite& newSprite, int newX, int newY) {
    const Texture& t = *newSprite.texture;
    const int x = static_cast<int>(newSprite.rect.x) + newX, y = static_cast<int>(newSprite.rect.y) + newY;
    return t.pixels[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3];
}

TEST(ArtSprites, EachPictureSitsWhollyInsideItsCell) {
    for (const Named& each : AllSprites()) {
        const Sprite& s = *each.sprite;
        ASSERT_TRUE(s.texture) << each.name;
        const Texture& t = *s.texture;
        // This and the four range checks are assertions because the pixel reads below depend on
        // them.
        ASSERT_EQ(t.pixels.size(), static_cast<std::size_t>(t.width) * t.height * 4) << each.name;
        ASSERT_GE(s.rect.x, 0.0f) << each.name;
        ASSERT_GE(s.rect.y, 0.0f) << each.name;
        ASSERT_LE(s.rect.x + s.rect.width, static_cast<float>(t.width)) << each.name;
        ASSERT_LE(s.rect.y + s.rect.height, static_cast<float>(t.height)) << each.name;
        const int w = static_cast<int>(s.rect.width), h = static_cast<int>(s.rect.height);
        int edge = 0, strongest = 0;
        // Scans the top and bottom rows, then the left and right columns, for the strongest alpha
        // on the rim.
        for (int x = 0; x < w; ++x) edge = std::max({edge, AlphaAt(s, x, 0), AlphaAt(s, x, h - 1)});
        for (int y = 0; y < h; ++y) edge = std::max({edge, AlphaAt(s, 0, y), AlphaAt(s, w - 1, y)});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) strongest = std::max(strongest, AlphaAt(s, x, y));
        // A little alpha is allowed on the rim, up to 7 of 255.
        EXPECT_LT(edge, 8) << each.name << " is cut off at the edge of its cell";
        EXPECT_GT(strongest, 200) << each.name << " shows nothing";
        const float borders[] = {s.borderLeft, s.borderRight, s.borderTop, s.borderBottom};
        // Opposite borders together must leave a middle part: in a cell of 64 by 32 a border has
        // to stay under 16.
        for (float border : borders)
            EXPECT_LT(border * 2.0f, std::min(s.rect.width, s.rect.height)) << each.name;
    }
}

TEST(ArtSprites, SoundOnAndOffLookDifferent) {
    const SpriteSheet icons = MakeIconSheet();
    const Sprite& on = *icons[5];
    const Sprite& off = *icons[16];
    ASSERT_EQ(on.rect.width, off.rect.width);
    int differing = 0;
    for (int y = 0; y < static_cast<int>(on.rect.height); ++y)
        for (int x = 0; x < static_cast<int>(on.rect.width); ++x) {
            // Both icons are read from this one texture, so they have to lie on the same sheet.
            const Texture& t = *on.texture;
            // The rectangle is in floats, so the index is computed as a float too; it is exact up
            // to 2^24, which a 1024 by 1024 sheet with 4,194,304 bytes stays well below.
            const std::size_t a = ((static_cast<std::size_t>(on.rect.y) + y) * t.width + on.rect.x + x) * 4;
            const std::size_t b = ((static_cast<std::size_t>(off.rect.y) + y) * t.width + off.rect.x + x) * 4;
            if (t.pixels[a] != t.pixels[b] || t.pixels[a + 1] != t.pixels[b + 1]) ++differing;
        }
    // More than a quarter of the pixels must differ: over 4096 in a cell of 128 by 128.
    EXPECT_GT(differing, static_cast<int>(on.rect.width * on.rect.height) / 4);
}

}  // namespace
