// Gun icons for the tab strip: each gun seen from the side, muzzle to the right, in the colours of its model.
#include <functional>

#include "content/art/interface/sprites.h"

using namespace Shapes;

namespace {

// Both the canvas side in pixels and the span of the grid the guns are laid out on; raising it
// alone gives a larger canvas with guns of the same size.
constexpr int Size = 128;
const Paint Line = Hex(0x1B2A41);
const Paint Metal = Hex(0x3A3F4B);
const Paint Steel = Hex(0x8C96A8);

// A gun is drawn part by part; each part gets the same outline so the whole reads as one sticker.
struct Part {
    Shape shape;
    Paint paint;
};

// Where parts overlap, the later one in the list hides the earlier one, so each gun lists its
// parts back to front.
ArtCanvas Draw(const std::vector<Part>& newParts) {
    // The guns are drawn edge to edge on a 128-unit grid; the canvas insets them so outlines stay inside.
    constexpr float Inset = 0.88f;
    // The margin is 128 * 0.12 / 2 = 7.68 pixels a side: grid 0 lands on 7.68 and grid 128 on
    // 120.32, which leaves room for the 4-wide outline.
    ArtCanvas c(Size, Size, Inset, {Size * (1.0f - Inset) * 0.5f, Size * (1.0f - Inset) * 0.5f});
    // All outlines go down before the first fill. Done part by part, a later outline would draw a
    // dark seam across a neighbour already filled; this way the fills cover the inner lines and
    // only the silhouette keeps its edge.
    for (const Part& part : newParts) c.Outline(part.shape, Line, 4.0f);
    // The gradient spans the part's own box, so a thin barrel gets the same light top and dark
    // bottom as a tall grip.
    for (const Part& part : newParts)
        c.Draw(part.shape, Fills::Vertical(part.paint.Shade(0.25f), part.paint.Shade(-0.12f),
                                           part.shape.min.y, part.shape.max.y));
    return c;
}

// Takes two opposite corners, not a corner and a size. Thin parts pass a smaller radius because it
// must fit in half the shorter side: the pistol's 5-high sight allows 2.5 at most, less than the
// default 3.
Shape Box(float newX0, float newY0, float newX1, float newY1, float newRadius = 3.0f) {
    return RoundedRect({newX0, newY0}, {newX1, newY1}, newRadius);
}

// The grip starts at y = 62 and the slide ends at 64; that overlap, with the slide drawn later,
// leaves no gap at the joint.
ArtCanvas Pistol() {
    return Draw({{Polygon({{40, 62}, {58, 62}, {52, 96}, {34, 96}}), Hex(0x7A4A2A)},
                 {Box(30, 46, 96, 64), Hex(0x5B6472)},
                 {Box(96, 50, 104, 58, 1), Metal},
                 {Box(36, 42, 88, 47, 1), Steel}});
}

ArtCanvas SubmachineGun() {
    return Draw({{Box(8, 52, 26, 62), Hex(0x2F5D8C)},
                 {Polygon({{60, 66}, {72, 66}, {76, 104}, {64, 104}}), Hex(0x22252C)},
                 {Polygon({{34, 66}, {48, 66}, {44, 94}, {30, 94}}), Hex(0xF2B134)},
                 {Box(24, 44, 90, 68), Hex(0x2F5D8C)},
                 {Box(90, 50, 114, 58, 1), Metal},
                 {Box(112, 47, 120, 61, 1), Hex(0xF2B134)}});
}

// The barrels end at y = 54 and start again at 55. No fill reaches that one-unit gap, so the
// outline colour shows there as a dark line between them.
ArtCanvas Shotgun() {
    return Draw({{Polygon({{4, 58}, {34, 54}, {34, 70}, {8, 80}}), Hex(0xA0522D)},
                 {Box(32, 50, 58, 70), Hex(0xC0392B)},
                 {Box(56, 46, 122, 54, 2), Metal},
                 {Box(56, 55, 122, 63, 2), Metal},
                 {Box(70, 62, 100, 72), Hex(0xA0522D)}});
}

ArtCanvas AssaultRifle() {
    return Draw({{Box(4, 54, 30, 70), Hex(0xC9A86A)},
                 {Polygon({{58, 70}, {72, 70}, {82, 100}, {68, 104}}), Hex(0xC9A86A)},
                 {Polygon({{38, 70}, {50, 70}, {46, 92}, {34, 92}}), Hex(0x22252C)},
                 {Box(28, 50, 90, 72), Hex(0x4E7D3A)},
                 {Box(44, 42, 76, 50, 2), Hex(0x22252C)},
                 {Box(90, 56, 122, 63, 1), Metal}});
}

// The scope ends at y = 50 and the body starts at 56. Their outline bands, 4 wide each, meet in
// the 6-unit gap and join the two.
ArtCanvas SniperRifle() {
    return Draw({{Polygon({{2, 60}, {30, 56}, {30, 72}, {6, 80}}), Hex(0x2E3B2A)},
                 {Box(28, 56, 78, 70), Hex(0x8A7F4A)},
                 {Box(76, 60, 126, 65, 1), Metal},
                 {Box(38, 40, 74, 50, 4), Hex(0x22252C)},
                 {Box(72, 38, 78, 52, 2), Hex(0x4FC3F7)},
                 {Polygon({{96, 65}, {100, 65}, {92, 88}, {88, 88}}), Metal}});
}

ArtCanvas Flamethrower() {
    return Draw({{Box(10, 36, 38, 84, 12), Hex(0xE74C3C)},
                 {Box(36, 52, 82, 70), Metal},
                 {Polygon({{44, 70}, {56, 70}, {52, 92}, {40, 92}}), Hex(0x22252C)},
                 {Box(80, 55, 106, 66, 2), Steel},
                 {Polygon({{104, 52}, {124, 44}, {124, 78}, {104, 70}}), Hex(0xF39C12)}});
}

// The two upright clamps come last so they cross over all three barrels, reaching y = 44 to 77
// where the barrels span 48 to 73.
ArtCanvas MachineGun() {
    return Draw({{Box(10, 46, 54, 76, 4), Hex(0xF1C40F)},
                 {Box(30, 74, 56, 92, 3), Hex(0x7D6608)},
                 {Box(24, 36, 44, 46, 2), Hex(0x566573)},
                 {Box(52, 48, 120, 55, 1), Metal},
                 {Box(52, 57, 120, 64, 1), Metal},
                 {Box(52, 66, 120, 73, 1), Metal},
                 {Box(66, 44, 72, 77, 1), Hex(0x566573)},
                 {Box(108, 44, 114, 77, 1), Hex(0x566573)}});
}

ArtCanvas ElectricGun() {
    std::vector<Part> parts{{Box(8, 44, 48, 78, 6), Hex(0x8E44AD)},
                            {Polygon({{22, 78}, {36, 78}, {32, 100}, {18, 100}}), Hex(0x22252C)},
                            {Box(46, 57, 104, 65, 2), Steel}};
    // Coils step 12 units along the rod and shrink toward the muzzle: x = 56, 68, 80, 92 with
    // half-heights 14, 12, 10, 8, all centred on the rod's middle at y = 61.
    for (int i = 0; i < 4; ++i) {
        const float x = 56.0f + 12.0f * static_cast<float>(i);
        const float h = 14.0f - 2.0f * static_cast<float>(i);
        parts.push_back({Box(x, 61 - h, x + 6, 61 + h, 3), Hex(0xD68A3C)});
    }
    // Added after the coils and rod so it hides the rod's end: it covers x = 98 to 122, and the
    // rod stops at 104.
    parts.push_back({Circle({110, 61}, 12), Hex(0x48E5FF)});
    return Draw(parts);
}

ArtCanvas GrenadeLauncher() {
    return Draw({{Polygon({{4, 60}, {30, 56}, {30, 72}, {6, 78}}), Hex(0x6B8E23)},
                 {Box(28, 56, 62, 86, 8), Metal},
                 {Box(36, 44, 112, 64, 6), Hex(0x6B8E23)},
                 {Box(110, 42, 120, 66, 2), Hex(0xE67E22)},
                 {Polygon({{40, 86}, {52, 86}, {48, 104}, {36, 104}}), Hex(0x22252C)}});
}

// Here the hull is listed first, so the grip and fin are painted over it instead of being tucked
// behind the body.
ArtCanvas LaserGun() {
    std::vector<Part> parts{{Ellipse({44, 60}, 36, 16), Hex(0xECF0F1)},
                            {Polygon({{34, 72}, {48, 72}, {44, 98}, {30, 98}}), Hex(0x3498DB)},
                            {Polygon({{18, 46}, {40, 50}, {30, 36}}), Hex(0x3498DB)},
                            {Box(76, 54, 112, 66, 4), Hex(0xECF0F1)}};
    for (int i = 0; i < 3; ++i) {
        const float x = 84.0f + 9.0f * static_cast<float>(i);
        parts.push_back({Box(x, 50, x + 5, 70, 2), Hex(0xFF3DA5)});
    }
    parts.push_back({Circle({116, 60}, 6), Hex(0xFF3DA5)});
    return Draw(parts);
}

}  // namespace

std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> MakeGunIcons() {
    // Each row pairs an icon name with the function that draws it; a new gun needs both.
    const std::pair<const char*, std::function<ArtCanvas()>> guns[] = {
        {"Pistol", Pistol},
        {"SubmachineGun", SubmachineGun},
        {"Shotgun", Shotgun},
        {"AssaultRifle", AssaultRifle},
        {"SniperRifle", SniperRifle},
        {"Flamethrower", Flamethrower},
        {"MachineGun", MachineGun},
        {"ElectricGun", ElectricGun},
        {"GrenadeLauncher", GrenadeLauncher},
        {"LaserGun", LaserGun},
    };
    std::vector<SpriteArt> arts;
    for (const auto& [name, draw] : guns) arts.push_back({std::string("Sprites/") + name, draw()});
    SpriteSheet sheet = PackSprites("Sprites/GunIcons", std::move(arts), 5);
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> named;
    // The name is read back from the packed sprite rather than from the table above, so each pair
    // stays matched whatever order the sheet holds.
    for (auto& sprite : sheet) named.emplace_back(sprite->name, sprite);
    return named;
}
