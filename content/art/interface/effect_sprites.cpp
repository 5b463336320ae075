// Effect sprites for world billboards: soft, bright shapes in white or their own colour, so a sprite
// renderer's colour can tint them and additive blending makes them glow.
#include <cmath>

#include "content/art/interface/sprites.h"
#include "content/art/paths.h"

using namespace Shapes;

namespace {

constexpr int Size = 64;
constexpr float C = Size * 0.5f;

ArtCanvas Blood() {
    // A splat: a core with droplets thrown around it.
    ArtCanvas c(Size, Size);
    const Paint red = Hex(0xC8102E), dark = Hex(0x8B0012);
    Shape splat = Circle({C, C}, 15);
    const P2 drops[] = {{C + 18, C - 6}, {C - 17, C + 9}, {C + 6, C + 19}, {C - 8, C - 18}, {C + 14, C + 14}};
    const float sizes[] = {6, 5, 4.5f, 5.5f, 3.5f};
    for (int i = 0; i < 5; ++i) splat = Union(splat, Circle(drops[i], sizes[i]));
    splat = Union(splat, Capsule({C, C}, drops[0], 4));
    splat = Union(splat, Capsule({C, C}, drops[1], 3.5f));
    c.Draw(splat, Fills::Radial({C - 4, C - 4}, 26, red, dark));
    c.Draw(Circle({C - 5, C - 6}, 4), Paint{1, 0.7f, 0.7f, 0.6f});
    return c;
}

ArtCanvas Spark() {
    // A four-pointed white-hot star with a yellow glow.
    ArtCanvas c(Size, Size);
    c.Glow(Circle({C, C}, 8), Hex(0xFFD54F).WithAlpha(0.7f), 22);
    c.Draw(Polygon({{C, 2},
                    {C + 5, C - 5},
                    {Size - 2.0f, C},
                    {C + 5, C + 5},
                    {C, Size - 2.0f},
                    {C - 5, C + 5},
                    {2, C},
                    {C - 5, C - 5}}),
           Hex(0xFFF59D));
    c.Draw(Circle({C, C}, 6), Hex(0xFFFFFF));
    return c;
}

ArtCanvas Flash() {
    // A muzzle flash: a soft round glow, white in the middle, warm at the rim.
    ArtCanvas c(Size, Size);
    c.Glow(Circle({C, C}, 8), Hex(0xFF9800).WithAlpha(0.8f), 22);
    c.Glow(Circle({C, C}, 8), Hex(0xFFEB3B), 14);
    c.Glow(Circle({C, C}, 5), Hex(0xFFFFFF), 8);
    return c;
}

ArtCanvas Smoke() {
    // A puff of a few soft lobes, white so it can be tinted grey or dark.
    ArtCanvas c(Size, Size);
    const P2 lobes[] = {{C, C + 2}, {C - 10, C + 6}, {C + 10, C + 5}, {C - 4, C - 8}, {C + 7, C - 6}};
    const float radii[] = {14, 10, 11, 10, 9};
    for (int i = 0; i < 5; ++i) c.Glow(Circle(lobes[i], radii[i]), Paint{1, 1, 1, 0.45f}, 10);
    return c;
}

ArtCanvas Shine() {
    // The glint on a pickup: a thin cross with a bright centre.
    ArtCanvas c(Size, Size);
    c.Glow(Capsule({C, 9}, {C, Size - 9.0f}, 1.5f), Hex(0xFFFFFF), 5);
    c.Glow(Capsule({9, C}, {Size - 9.0f, C}, 1.5f), Hex(0xFFFFFF), 5);
    c.Glow(Circle({C, C}, 4), Hex(0xFFFDE7), 10);
    return c;
}

ArtCanvas Fire() {
    // A flame tongue: a teardrop, orange outside, yellow and white inside.
    ArtCanvas c(Size, Size);
    auto flame = [](float newScale) {
        const float r = 16 * newScale;
        return Union(
            Circle({C, C + 10}, r),
            Polygon({{C - r * 0.95f, C + 6}, {C + 2, C - 28 * newScale - 2}, {C + r * 0.95f, C + 6}}));
    };
    c.Glow(flame(0.8f), Hex(0xFF5722).WithAlpha(0.9f), 5);
    c.Draw(flame(0.55f), Hex(0xFFA000));
    c.Draw(flame(0.3f), Hex(0xFFF176));
    return c;
}

}  // namespace

std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> MakeEffectSprites() {
    std::vector<SpriteArt> arts;
    arts.push_back({ArtPaths::SpriteBlood, Blood()});
    arts.push_back({ArtPaths::SpriteSpark, Spark()});
    arts.push_back({ArtPaths::SpriteFlash, Flash()});
    arts.push_back({ArtPaths::SpriteSmoke, Smoke()});
    arts.push_back({ArtPaths::SpriteShine, Shine()});
    arts.push_back({ArtPaths::SpriteFire, Fire()});
    SpriteSheet sheet = PackSprites("Sprites/Effects", std::move(arts), 6);
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> named;
    for (auto& sprite : sheet) named.emplace_back(sprite->name, sprite);
    return named;
}
