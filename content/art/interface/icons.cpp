// The "Sprites/Icons" sheet: round cartoon icons with a dark outline. The sound toggle uses entries 5 (on)
// and 16 (off); the others dress the interface.
#include <cmath>

#include "content/art/interface/sprites.h"

using namespace Shapes;

namespace {

// Drawn on a 128-unit design grid, made at 96 pixels: the interface shows these at about that size.
constexpr float Design = 128.0f;
constexpr int Size = 96;
constexpr float C = Design * 0.5f;
const Paint Line = Hex(0x1B2A41);
constexpr float LineWidth = 5.0f;

// 96 / 128 gives 0.75 pixels per grid unit, so an outline of LineWidth 5 comes out 3.75 pixels
// wide.
ArtCanvas Blank() {
    return ArtCanvas(Size, Size, static_cast<float>(Size) / Design);
}

// A round badge behind an icon, lighter at the top.
void Badge(ArtCanvas& c, Paint newColour) {
    // The circle spans y = 8 to 120, the same range as the gradient. An icon calls this before
    // drawing its symbol, which the opaque circle would otherwise cover.
    c.DrawOutlined(Circle({C, C}, 56),
                   Fills::Vertical(newColour.Shade(0.25f), newColour.Shade(-0.1f), 8, 120), Line, LineWidth);
    c.Draw(Ellipse({C, 36}, 36, 16), Paint{1, 1, 1, 0.22f});
}

ArtCanvas Coin() {
    ArtCanvas c = Blank();
    c.DrawOutlined(Circle({C, C}, 54), Fills::Vertical(Hex(0xFFE066), Hex(0xF0A500), 10, 118), Line,
                   LineWidth);
    c.Draw(Ring({C, C}, 38, 44), Hex(0xE69500));
    c.Draw(Star({C, C + 2}, 28, 12, 5), Hex(0xFFF3B0));
    return c;
}

ArtCanvas Gem() {
    ArtCanvas c = Blank();
    const Shape gem = Polygon({{24, 48}, {44, 22}, {84, 22}, {104, 48}, {64, 108}});
    c.DrawOutlined(gem, Fills::Vertical(Hex(0x7FDBFF), Hex(0x0074D9), 22, 108), Line, LineWidth);
    // Uses the gem's three lower corners, so the shade covers just the part below y = 48 and the
    // upper facets stay bright.
    c.Draw(Polygon({{24, 48}, {104, 48}, {64, 108}}), Paint{0, 0, 0.3f, 0.18f});
    c.Draw(Polygon({{44, 22}, {58, 22}, {48, 46}}), Paint{1, 1, 1, 0.6f});
    return c;
}

ArtCanvas StarIcon() {
    ArtCanvas c = Blank();
    // With a point up, a five-pointed star reaches 56 above its centre but just 56 * cos 36° = 45
    // below it, so the centre sits 4 units low to balance it.
    c.DrawOutlined(Star({C, C + 4}, 56, 24, 5), Fills::Vertical(Hex(0xFFF176), Hex(0xFFB300), 8, 118), Line,
                   LineWidth);
    return c;
}

ArtCanvas Heart() {
    ArtCanvas c = Blank();
    // The triangle's upper corners lie on the circles: at y = 60 the left circle reaches x = 44 -
    // sqrt(26 * 26 - 10 * 10) = 20. Move one without the other and a step appears in the outline.
    const Shape heart =
        Union(Union(Circle({44, 50}, 26), Circle({84, 50}, 26)), Polygon({{20, 60}, {108, 60}, {64, 110}}));
    c.DrawOutlined(heart, Fills::Vertical(Hex(0xFF6B81), Hex(0xD62246), 24, 110), Line, LineWidth);
    c.Draw(Ellipse({42, 44}, 10, 7), Paint{1, 1, 1, 0.5f});
    return c;
}

ArtCanvas Gear() {
    ArtCanvas c = Blank();
    Badge(c, Hex(0x78909C));
    // The teeth start at radius 28, inside the hub's 30, so hub and teeth merge into one shape.
    // They end at 40 + 7 = 47, well within the badge's 56.
    Shape teeth = Circle({C, C}, 30);
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
        const P2 d{std::cos(a), std::sin(a)};
        teeth = Union(teeth, Capsule({C + d.x * 28, C + d.y * 28}, {C + d.x * 40, C + d.y * 40}, 7));
    }
    // The hole is cut from the shape, not painted over it, so the badge's own gradient shows
    // through.
    c.Draw(Subtract(teeth, Circle({C, C}, 12)), Hex(0xECEFF1));
    return c;
}

// A speaker cone pointing right, as the sound toggle shows it.
Shape Speaker() {
    // Box and cone overlap from x = 44 to 48, so no seam shows between them. SoundOn and SoundOff
    // share this shape, which keeps the speaker in place when the toggle swaps icons.
    return Union(RoundedRect({24, 48}, {48, 80}, 4), Polygon({{44, 48}, {72, 26}, {72, 102}, {44, 80}}));
}

ArtCanvas SoundOn() {
    ArtCanvas c = Blank();
    Badge(c, Hex(0x2ECC71));
    c.Draw(Speaker(), Hex(0xFFFFFF));
    // Both waves are full rings around {68, C}, cut to their part right of x = 80. That leaves 8
    // units between the cone's edge at 72 and the clip, and turns the rings into arcs.
    const Shape wave1 = Intersect(Ring({68, C}, 16, 24), RoundedRect({80, 20}, {120, 108}, 0));
    const Shape wave2 = Intersect(Ring({68, C}, 32, 40), RoundedRect({80, 14}, {124, 114}, 0));
    c.Draw(wave1, Hex(0xFFFFFF));
    c.Draw(wave2, Hex(0xFFFFFF));
    return c;
}

ArtCanvas SoundOff() {
    ArtCanvas c = Blank();
    Badge(c, Hex(0xE74C3C));
    c.Draw(Speaker(), Hex(0xFFFFFF));
    // The two strokes cross at {96, 64}, level with the speaker. With radius 6 they begin at x =
    // 78, clear of the cone's edge at 72.
    c.Draw(Capsule({84, 48}, {108, 80}, 6), Hex(0xFFFFFF));
    c.Draw(Capsule({84, 80}, {108, 48}, 6), Hex(0xFFFFFF));
    return c;
}

ArtCanvas Trophy() {
    ArtCanvas c = Blank();
    const Paint gold = Hex(0xFFC107);
    const Shape cup = Union(Polygon({{34, 22}, {94, 22}, {88, 62}, {64, 78}, {40, 62}}),
                            Union(Ring({34, 42}, 10, 17), Ring({94, 42}, 10, 17)));
    const Shape base = Union(RoundedRect({56, 74}, {72, 96}, 2), RoundedRect({40, 94}, {88, 108}, 4));
    // Cup, handles, stem and foot are joined before outlining, so one line runs around the whole
    // trophy instead of crossing it at the joints. The handles are full rings whose inner sides
    // vanish into the cup.
    c.DrawOutlined(Union(cup, base), Fills::Vertical(Hex(0xFFE082), gold.Shade(-0.15f), 22, 108), Line,
                   LineWidth);
    c.Draw(Star({64, 42}, 12, 5, 5), Hex(0xFFF8E1));
    return c;
}

ArtCanvas Lightning() {
    ArtCanvas c = Blank();
    Badge(c, Hex(0x3498DB));
    c.DrawOutlined(Polygon({{72, 16}, {38, 70}, {60, 70}, {50, 112}, {92, 52}, {68, 52}}), Hex(0xFFEB3B),
                   Line, 3);
    return c;
}

ArtCanvas Burst() {
    ArtCanvas c = Blank();
    Badge(c, Hex(0xE67E22));
    c.DrawOutlined(Star({C, C}, 40, 20, 8), Fills::Radial({C, C}, 40, Hex(0xFFF59D), Hex(0xFF7043)), Line, 3);
    return c;
}

ArtCanvas MoneyBag() {
    ArtCanvas c = Blank();
    const Shape bag = Union(Circle({C, 78}, 36), Polygon({{48, 30}, {80, 30}, {72, 48}, {56, 48}}));
    c.DrawOutlined(bag, Fills::Vertical(Hex(0xD7A86E), Hex(0x9C6B30), 30, 114), Line, LineWidth);
    // The band covers the place where the neck enters the round bag: the circle begins at y = 42,
    // the neck ends at 48, and the band spans 44 to 52.
    c.Draw(RoundedRect({50, 44}, {78, 52}, 3), Hex(0x6D4C41));
    c.Draw(Star({C, 80}, 18, 8, 5), Hex(0xFFD54F));
    return c;
}

ArtCanvas ArrowUp() {
    ArtCanvas c = Blank();
    Badge(c, Hex(0x27AE60));
    c.DrawOutlined(Polygon({{64, 20}, {100, 62}, {78, 62}, {78, 104}, {50, 104}, {50, 62}, {28, 62}}),
                   Hex(0xFFFFFF), Line, 3);
    return c;
}

ArtCanvas Skull() {
    ArtCanvas c = Blank();
    const Shape skull = Union(Circle({C, 56}, 38), RoundedRect({42, 70}, {86, 104}, 8));
    c.DrawOutlined(skull, Fills::Vertical(Hex(0xFFFFFF), Hex(0xCFD8DC), 18, 104), Line, LineWidth);
    c.Draw(Circle({48, 60}, 11), Line);
    c.Draw(Circle({80, 60}, 11), Line);
    c.Draw(Polygon({{64, 70}, {58, 82}, {70, 82}}), Line);
    // The strokes run down to y = 104, the jaw's lower edge, so they part the teeth right to the
    // end.
    for (float x : {54.0f, 64.0f, 74.0f}) c.Draw(RoundedRect({x - 2, 92}, {x + 2, 104}, 1), Line);
    return c;
}

ArtCanvas Clock() {
    ArtCanvas c = Blank();
    c.DrawOutlined(Circle({C, C}, 52), Hex(0xFFFFFF), Line, LineWidth);
    // Covers the outer 6 units of the white face. The longer hand ends at 36 + 5 = 41 from the
    // centre, short of this rim's 46.
    c.Draw(Ring({C, C}, 46, 52), Hex(0x3498DB));
    c.Draw(Capsule({C, C}, {C, 28}, 5), Line);
    c.Draw(Capsule({C, C}, {86, C}, 5), Line);
    // Drawn last so its radius of 7 hides the joint of the two hands, whose radius is 5.
    c.Draw(Circle({C, C}, 7), Hex(0xE74C3C));
    return c;
}

ArtCanvas Play() {
    ArtCanvas c = Blank();
    Badge(c, Hex(0x2ECC71));
    // Placed by centroid: (50 + 50 + 94) / 3 = 64.7 is close to C. Centring the triangle by its
    // width would make it look shifted left.
    c.Draw(Polygon({{50, 34}, {94, 64}, {50, 94}}), Hex(0xFFFFFF));
    return c;
}

ArtCanvas Lock() {
    ArtCanvas c = Blank();
    // A full ring, of which the body drawn next hides the part below y = 56, leaving the shackle's
    // arch. Swapping the two calls would show the ring across the body.
    c.DrawOutlined(Ring({C, 50}, 18, 30), Hex(0xB0BEC5), Line, LineWidth);
    c.DrawOutlined(RoundedRect({28, 56}, {100, 112}, 12),
                   Fills::Vertical(Hex(0xFFCA28), Hex(0xF57F17), 56, 112), Line, LineWidth);
    c.Draw(Circle({C, 78}, 8), Line);
    c.Draw(RoundedRect({60, 80}, {68, 98}, 3), Line);
    return c;
}

ArtCanvas Check() {
    ArtCanvas c = Blank();
    Badge(c, Hex(0x27AE60));
    // Both strokes end at {56, 86} with the same radius, so their round ends form a smooth corner.
    c.Draw(Capsule({36, 66}, {56, 86}, 9), Hex(0xFFFFFF));
    c.Draw(Capsule({56, 86}, {94, 44}, 9), Hex(0xFFFFFF));
    return c;
}

ArtCanvas Pause() {
    ArtCanvas c = Blank();
    Badge(c, Hex(0xF39C12));
    c.Draw(RoundedRect({42, 36}, {58, 92}, 4), Hex(0xFFFFFF));
    c.Draw(RoundedRect({70, 36}, {86, 92}, 4), Hex(0xFFFFFF));
    return c;
}

}  // namespace

// An icon's place in this list is its entry number in the sheet, and the sound toggle relies on 5
// and 16. Add new icons at the end: inserting one earlier shifts the number of those after it.
SpriteSheet MakeIconSheet() {
    std::vector<SpriteArt> arts;
    auto add = [&](const char* newName, ArtCanvas newCanvas) {
        arts.push_back({newName, std::move(newCanvas), 0.0f});
    };
    add("Coin", Coin());          // 0
    add("Gem", Gem());            // 1
    add("Star", StarIcon());      // 2
    add("Heart", Heart());        // 3
    add("Settings", Gear());      // 4
    add("SoundOn", SoundOn());    // 5: the sound toggle while sound is on
    add("Trophy", Trophy());      // 6
    add("Speed", Lightning());    // 7
    add("Power", Burst());        // 8
    add("Income", MoneyBag());    // 9
    add("Upgrade", ArrowUp());    // 10
    add("Boss", Skull());         // 11
    add("Clock", Clock());        // 12
    add("Play", Play());          // 13
    add("Lock", Lock());          // 14
    add("Check", Check());        // 15
    add("SoundOff", SoundOff());  // 16: the sound toggle while sound is off
    add("Pause", Pause());        // 17
    return PackSprites("Sprites/Icons", std::move(arts), 6);
}
