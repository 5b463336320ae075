/*
 * Paints the home-screen icon in layers on a 128-unit grid: background, burning ring, then
 * monster, later layers covering earlier ones. The canvas's scale turns grid units into pixels, so
 * the painters need no size: at 512 pixels one unit covers 4.
 */
#include "content/art/interface/app_icon.h"

#include <cmath>
#include <vector>

using namespace Shapes;

namespace {

// Drawn on a 128-unit design grid and made at any size.
constexpr float Design = 128.0f;
constexpr float C = Design * 0.5f;
const Paint Line = Hex(0x1B2A41);
constexpr float LineWidth = 3.0f;
constexpr float Pi = 3.14159265f;

// Angle 0 points straight up and angles grow clockwise, because y runs down the canvas: Pi / 2
// with radius 10 gives {C + 10, C}.
P2 Around(float newAngle, float newRadius) {
    return {C + std::sin(newAngle) * newRadius, C - std::cos(newAngle) * newRadius};
}

// A tongue of flame standing out of the ring at `newAngle`, its tip leaning the way the ring turns.
Shape Flame(float newAngle, float newBase, float newLength, float newWidth) {
    // In radians. It exceeds the large flame's half width, 8 / 42 = 0.19, so the tip lies past the
    // root's leading corner.
    const float lean = 0.22f;
    const P2 root = Around(newAngle, newBase);
    return Union(Circle(root, newWidth), Polygon({Around(newAngle - newWidth / newBase, newBase),
                                                  Around(newAngle + lean, newBase + newLength),
                                                  Around(newAngle + newWidth / newBase, newBase)}));
}

void FireRing(ArtCanvas& c) {
    constexpr int Flames = 12;
    c.Glow(Ring({C, C}, 34, 44), Hex(0xFF6D00).WithAlpha(0.7f), 16);
    for (int i = 0; i < Flames; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / Flames;
        c.Draw(Flame(angle, 42, 16, 8.0f), Fills::Radial({C, C}, 58, Hex(0xFF9100), Hex(0xE53935)));
        c.Draw(Flame(angle + 0.04f, 42, 10, 4.8f), Fills::Radial({C, C}, 52, Hex(0xFFF176), Hex(0xFFA000)));
    }
    // Must follow the flames to hide the inner part of their roots: circles of radius 8 around 42
    // reach in to 34, and this ring covers 33 to 42.
    c.DrawOutlined(Ring({C, C}, 33, 42), Fills::Radial({C, C}, 42, Hex(0xFFF59D), Hex(0xFF8F00)), Line,
                   LineWidth);
    c.Draw(Ring({C, C}, 36.5f, 38.5f), Paint{1, 1, 1, 0.35f});
}

// A round green monster with one big eye, looking up at the player.
void Monster(ArtCanvas& c) {
    const Shape body = Union(Circle({C, C + 3}, 22), Ellipse({C, C + 16}, 20, 10));
    c.DrawOutlined(body, Fills::Vertical(Hex(0x9CCC65), Hex(0x558B2F), 40, 90), Line, LineWidth);
    c.Draw(Ellipse({C - 7, C - 8}, 8, 5), Paint{1, 1, 1, 0.28f});
    c.DrawOutlined(Circle({C, C - 1}, 9.5f), Hex(0xFFFFFF), Line, 2.0f);
    c.Draw(Circle({C + 1.5f, C - 3}, 4.5f), Line);
    c.Draw(Circle({C + 3, C - 4.5f}, 1.5f), Hex(0xFFFFFF));
    // The rectangle keeps the ellipse's lower half, leaving a straight top edge at C + 13 for the
    // teeth to hang from.
    const Shape mouth =
        Intersect(Ellipse({C, C + 13}, 9, 5), RoundedRect({C - 10, C + 13}, {C + 10, C + 20}, 0));
    c.Draw(mouth, Hex(0x33101A));
    for (float x : {-5.0f, 3.0f})
        c.Draw(Polygon({{C + x, C + 13}, {C + x + 3, C + 13}, {C + x + 1.5f, C + 16}}), Hex(0xFFFFFF));
}

}  // namespace

ArtCanvas MakeAppIcon(int newSize) {
    ArtCanvas c(newSize, newSize, static_cast<float>(newSize) / Design);
    // Runs one unit past the canvas so the square's own edge can't show.
    c.Draw(RoundedRect({-1, -1}, {Design + 1, Design + 1}, 0),
           Fills::Radial({C, C}, Design * 0.72f, Hex(0x2B3A67), Hex(0x10131A)));
    FireRing(c);
    Monster(c);
    return c;
}
