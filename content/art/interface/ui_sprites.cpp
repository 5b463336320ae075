// Interface tiles: the "Sprites/Backgrounds" sheet (tab and button backgrounds) and the single UI sprites of
// art/paths.h. Tiles are rounded, lit from the top and outlined, and carry nine-slice borders so they
// stretch to any widget size without blurring their corners.
#include "content/art/interface/sprites.h"
#include "content/art/paths.h"

using namespace Shapes;

namespace {

const Paint Line = Hex(0x1B2A41);

// A glossy rounded tile: outline, vertical gradient, a bright lip on top and a darker base.
ArtCanvas Tile(int newSize, Paint newColour, float newRadius, float newLine) {
    ArtCanvas c(newSize, newSize);
    const float s = static_cast<float>(newSize);
    const float inset = newLine + 1.0f;
    const P2 lo{inset, inset}, hi{s - inset, s - inset};
    c.Outline(RoundedRect(lo, hi, newRadius), Line, newLine);
    c.Draw(RoundedRect(lo, hi, newRadius), newColour.Shade(-0.25f));
    c.Draw(RoundedRect(lo, {hi.x, hi.y - s * 0.07f}, newRadius),
           Fills::Vertical(newColour.Shade(0.2f), newColour, lo.y, hi.y));
    c.Draw(RoundedRect({lo.x + s * 0.08f, lo.y + s * 0.05f}, {hi.x - s * 0.08f, lo.y + s * 0.16f}, s * 0.06f),
           Paint{1, 1, 1, 0.28f});
    return c;
}

// The selected tab glows: a golden tile with a halo inside its border.
ArtCanvas SelectedTile(int newSize) {
    ArtCanvas c = Tile(newSize, Hex(0xFFC93C), 26, 6);
    const float s = static_cast<float>(newSize);
    c.Draw(Subtract(RoundedRect({12, 12}, {s - 12, s - 12}, 22), RoundedRect({18, 18}, {s - 18, s - 18}, 18)),
           Paint{1, 1, 0.85f, 0.9f});
    return c;
}

// The tile of a gun not yet owned: flat grey, with diagonal stripes.
ArtCanvas LockedTile(int newSize) {
    ArtCanvas c = Tile(newSize, Hex(0x8E9AAF), 26, 6);
    const float s = static_cast<float>(newSize);
    const Shape inner = RoundedRect({16, 16}, {s - 16, s - 20}, 18);
    for (float k = -s; k < s; k += 28.0f)
        c.Draw(Intersect(Capsule({k, s}, {k + s, 0}, 5), inner), Paint{1, 1, 1, 0.12f});
    return c;
}

// A hand pointing down with its index finger, the cuff at the top: the first-time hint over the coins.
ArtCanvas PointingHand(Paint newWhite, Paint newLight, Paint newGrey) {
    ArtCanvas c(112, 160);
    const Shape palm = RoundedRect({26, 30}, {92, 96}, 22);
    const Shape finger = Capsule({47, 84}, {47, 142}, 12);
    const Shape curled =
        Union(Union(Circle({65, 96}, 12), Circle({81, 91}, 11)), Capsule({26, 56}, {16, 84}, 10));
    const Shape hand = Union(Union(palm, finger), curled);
    c.DrawOutlined(hand, Fills::Vertical(newWhite, newLight, 30, 150), Line, 5);
    // Knuckle creases, so the curled fingers read as fingers.
    c.Draw(Capsule({59, 86}, {59, 92}, 1.5f), newGrey);
    c.Draw(Capsule({74, 82}, {74, 88}, 1.5f), newGrey);
    c.DrawOutlined(RoundedRect({30, 6}, {88, 30}, 7), Fills::Vertical(newLight, newGrey, 6, 30), Line, 5);
    return c;
}

}  // namespace

SpriteSheet MakeBackgroundSheet() {
    constexpr int Size = 112;
    constexpr float Border = 36.0f;
    std::vector<SpriteArt> arts;
    auto add = [&](const char* newName, ArtCanvas newCanvas) {
        arts.push_back({newName, std::move(newCanvas), Border});
    };
    add("Panel", Tile(Size, Hex(0xF4F6FB), 26, 6));   // 0
    add("Locked", LockedTile(Size));                  // 1: a tab whose gun is not owned
    add("Green", Tile(Size, Hex(0x4CD964), 26, 6));   // 2
    add("Orange", Tile(Size, Hex(0xFF9F1C), 26, 6));  // 3
    add("Red", Tile(Size, Hex(0xFF5A5F), 26, 6));     // 4
    add("Purple", Tile(Size, Hex(0x9B5DE5), 26, 6));  // 5
    add("Dark", Tile(Size, Hex(0x2B3A55), 26, 6));    // 6
    add("Selected", SelectedTile(Size));              // 7: the selected tab
    add("Sky", Tile(Size, Hex(0x56CCF2), 26, 6));     // 8
    add("Pink", Tile(Size, Hex(0xFF70A6), 26, 6));    // 9
    add("Owned", Tile(Size, Hex(0x3A86FF), 26, 6));   // 10: another owned gun's tab
    add("Slot", Tile(Size, Hex(0x1F2937), 26, 6));    // 11: dark well behind bars
    return PackSprites("Sprites/Backgrounds", std::move(arts), 6);
}

std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> MakeUiSprites() {
    // White and light grey with a dark outline: an image's colour tints them to any look.
    const Paint white = Hex(0xFFFFFF), light = Hex(0xE3E7EF), grey = Hex(0xB8C0CC);
    std::vector<SpriteArt> arts;
    arts.push_back({ArtPaths::SpritePanel, Tile(128, white, 30, 5), 40.0f});
    arts.push_back({ArtPaths::SpriteButton, Tile(128, white, 30, 6), 40.0f});
    {
        // A bar: a pill that stretches along x; filled images cut it from the left.
        ArtCanvas bar(128, 48);
        bar.Draw(Grow(RoundedRect({4, 4}, {124, 44}, 20), 3), Line);
        bar.Draw(RoundedRect({4, 4}, {124, 44}, 20), Fills::Vertical(white, light, 4, 44));
        bar.Draw(RoundedRect({12, 9}, {116, 18}, 5), Paint{1, 1, 1, 0.5f});
        arts.push_back({ArtPaths::SpriteBar, std::move(bar), 22.0f});
    }
    {
        ArtCanvas lock(128, 128);
        lock.DrawOutlined(Ring({64, 50}, 18, 30), light, Line, 5);
        lock.DrawOutlined(RoundedRect({28, 56}, {100, 112}, 12), Fills::Vertical(white, grey, 56, 112), Line,
                          5);
        lock.Draw(Circle({64, 78}, 8), Line);
        lock.Draw(RoundedRect({60, 80}, {68, 98}, 3), Line);
        arts.push_back({ArtPaths::SpriteLock, std::move(lock), 0.0f});
    }
    {
        ArtCanvas coin(96, 96);
        coin.DrawOutlined(Circle({48, 48}, 40), Fills::Vertical(white, light, 8, 88), Line, 4);
        coin.Draw(Ring({48, 48}, 28, 33), grey);
        coin.Draw(Star({48, 50}, 20, 9, 5), white);
        arts.push_back({ArtPaths::SpriteCoinIcon, std::move(coin), 0.0f});
    }
    arts.push_back({ArtPaths::SpriteHand, PointingHand(white, light, grey), 0.0f});
    {
        ArtCanvas close(80, 80);
        close.DrawOutlined(Circle({40, 40}, 32), Fills::Vertical(white, light, 8, 72), Line, 4);
        close.Draw(Capsule({28, 28}, {52, 52}, 5), Line);
        close.Draw(Capsule({52, 28}, {28, 52}, 5), Line);
        arts.push_back({ArtPaths::SpriteClose, std::move(close), 0.0f});
    }
    {
        ArtCanvas ring(128, 128);
        ring.Glow(Ring({64, 64}, 44, 50), Paint{1, 1, 1, 0.9f}, 12);
        ring.Draw(Ring({64, 64}, 45, 49), white);
        arts.push_back({ArtPaths::SpriteGlowRing, std::move(ring), 0.0f});
    }
    {
        ArtCanvas sparkle(80, 80);
        sparkle.Glow(Star({40, 40}, 26, 6, 4), Paint{1, 1, 1, 0.7f}, 6);
        sparkle.Draw(Star({40, 40}, 24, 5, 4), white);
        sparkle.Draw(Circle({40, 40}, 5), white);
        arts.push_back({ArtPaths::SpriteSparkle, std::move(sparkle), 0.0f});
    }
    SpriteSheet sheet = PackSprites("Sprites/UI", std::move(arts), 5);
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> named;
    for (auto& sprite : sheet) named.emplace_back(sprite->name, sprite);
    return named;
}
