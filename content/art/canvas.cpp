/*
 * Draws anti-aliased shapes into an RGBA byte image. A shape is a distance function, negative
 * inside, with a bounding box; shapes can be grown and combined before drawing, and a fill gives a
 * colour for each point. The public drawing calls all come down to Cover, which walks the pixels
 * within the box, turns distance into coverage and passes each touched pixel to Blend. Blend
 * composites over what is already there, so the order of calls is the order of layers.
 */
#include "content/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

float Clamp01(float newValue) {
    return std::clamp(newValue, 0.0f, 1.0f);
}

float Length(P2 newV) {
    return std::sqrt(newV.x * newV.x + newV.y * newV.y);
}

P2 Sub(P2 newA, P2 newB) {
    return {newA.x - newB.x, newA.y - newB.y};
}

float Dot(P2 newA, P2 newB) {
    return newA.x * newB.x + newA.y * newB.y;
}

P2 Lo(P2 newA, P2 newB) {
    return {std::min(newA.x, newB.x), std::min(newA.y, newB.y)};
}

P2 Hi(P2 newA, P2 newB) {
    return {std::max(newA.x, newB.x), std::max(newA.y, newB.y)};
}

}  // namespace

Paint Paint::Mix(const Paint& newOther, float newAmount) const {
    const float t = Clamp01(newAmount);
    return {r + (newOther.r - r) * t, g + (newOther.g - g) * t, b + (newOther.b - b) * t,
            a + (newOther.a - a) * t};
}

Paint Paint::Shade(float newAmount) const {
    const Paint target = newAmount >= 0.0f ? Paint{1, 1, 1, a} : Paint{0, 0, 0, a};
    return Mix(target, std::fabs(newAmount));
}

Paint Hex(std::uint32_t newRgb, float newAlpha) {
    return {static_cast<float>((newRgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((newRgb >> 8) & 0xFF) / 255.0f, static_cast<float>(newRgb & 0xFF) / 255.0f,
            newAlpha};
}

namespace Shapes {

Shape Circle(P2 newCentre, float newRadius) {
    return {[=](P2 p) { return Length(Sub(p, newCentre)) - newRadius; },
            {newCentre.x - newRadius, newCentre.y - newRadius},
            {newCentre.x + newRadius, newCentre.y + newRadius}};
}

Shape Ellipse(P2 newCentre, float newRadiusX, float newRadiusY) {
    // Distance scaled by the gradient of the implicit function: close to exact near the edge, which is all
    // anti-aliasing needs.
    return {[=](P2 p) {
                const float x = (p.x - newCentre.x) / newRadiusX;
                const float y = (p.y - newCentre.y) / newRadiusY;
                const float k = std::sqrt(x * x + y * y);
                const float gx = x / newRadiusX;
                const float gy = y / newRadiusY;
                const float g = std::sqrt(gx * gx + gy * gy);
                // Along the axes this is exact: radii 4 and 2 with a point 6 to the right give k =
                // 1.5, g = 0.375 and a distance of 2. At the centre the gradient vanishes, so the
                // smaller radius stands in.
                return g > 1e-6f ? (k - 1.0f) * k / g : -std::min(newRadiusX, newRadiusY);
            },
            {newCentre.x - newRadiusX, newCentre.y - newRadiusY},
            {newCentre.x + newRadiusX, newCentre.y + newRadiusY}};
}

Shape RoundedRect(P2 newMin, P2 newMax, float newRadius) {
    const P2 centre{(newMin.x + newMax.x) * 0.5f, (newMin.y + newMax.y) * 0.5f};
    const P2 half{(newMax.x - newMin.x) * 0.5f, (newMax.y - newMin.y) * 0.5f};
    // Capped at half the shorter side, so a 10x4 rectangle asked for radius 5 gets 2 and becomes a
    // pill.
    const float radius = std::min({newRadius, half.x, half.y});
    return {[=](P2 p) {
                const float qx = std::fabs(p.x - centre.x) - half.x + radius;
                const float qy = std::fabs(p.y - centre.y) - half.y + radius;
                const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
                // The first term is the distance past a corner's centre, the second is negative
                // only when both offsets are. In the middle of a 10x4 rectangle with radius 1 they
                // are -4 and -1, giving 0 - 1 - 1 = -2, the distance to the nearest side.
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            newMin, newMax};
}

Shape Capsule(P2 newA, P2 newB, float newRadius) {
    return {[=](P2 p) {
                const P2 pa = Sub(p, newA);
                const P2 ba = Sub(newB, newA);
                const float len2 = Dot(ba, ba);
                // The nearest point on the segment, as a share of its length, held to the ends.
                // Equal end points give 0, which makes the capsule a circle.
                const float h = len2 > 0.0f ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
                return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - newRadius;
            },
            {std::min(newA.x, newB.x) - newRadius, std::min(newA.y, newB.y) - newRadius},
            {std::max(newA.x, newB.x) + newRadius, std::max(newA.y, newB.y) + newRadius}};
}

Shape Polygon(std::vector<P2> newPoints) {
    // Starts inside out, so the first point sets both corners.
    P2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    P2 hi{-lo.x, -lo.y};
    for (const P2& point : newPoints) {
        lo = Lo(lo, point);
        hi = Hi(hi, point);
    }
    // Each edge from its start point, with the reciprocal of its squared length kept for the projection.
    struct Edge {
        P2 from, along;
        float inverse;
    };
    std::vector<Edge> edges;
    // j begins at the last point, so the first edge closes the outline and callers need not repeat
    // a point.
    for (std::size_t i = 0, j = newPoints.size() - 1; i < newPoints.size(); j = i++) {
        const P2 along = Sub(newPoints[j], newPoints[i]);
        const float len2 = Dot(along, along);
        // A repeated point gives an edge of no length; its 0 here makes the projection stop at
        // that point instead of dividing by 0.
        edges.push_back({newPoints[i], along, len2 > 0.0f ? 1.0f / len2 : 0.0f});
    }
    // Exact distance to the nearest edge, signed by the even-odd crossing rule.
    return {[edges = std::move(edges)](P2 p) {
                float best = std::numeric_limits<float>::max();
                bool inside = false;
                for (const Edge& e : edges) {
                    const P2 w = Sub(p, e.from);
                    const float h = Clamp01(Dot(w, e.along) * e.inverse);
                    const P2 q{w.x - e.along.x * h, w.y - e.along.y * h};
                    // Squared distances are enough to compare, which leaves a single root after
                    // the loop.
                    best = std::min(best, Dot(q, q));
                    const float endY = e.from.y + e.along.y;
                    const bool crosses = (e.from.y > p.y) != (endY > p.y);
                    // An edge counts only if its ends lie on different sides of the point's
                    // height, so along.y is not 0 here. In a square from 0 to 4, the point (1, 2)
                    // has one crossing to its right, at x = 4, and is inside.
                    if (crosses && p.x < e.from.x + (p.y - e.from.y) * e.along.x / e.along.y)
                        inside = !inside;
                }
                const float distance = std::sqrt(best);
                return inside ? -distance : distance;
            },
            lo, hi};
}

Shape Star(P2 newCentre, float newOuter, float newInner, int newPoints) {
    std::vector<P2> points;
    const float step = 3.14159265f / static_cast<float>(newPoints);
    for (int i = 0; i < newPoints * 2; ++i) {
        const float radius = (i % 2 == 0) ? newOuter : newInner;
        // Starts on an outer point straight towards smaller y, then alternates outer and inner: 5
        // points give 10 corners, 36 degrees apart.
        const float angle = -1.5707963f + step * static_cast<float>(i);
        points.push_back({newCentre.x + std::cos(angle) * radius, newCentre.y + std::sin(angle) * radius});
    }
    return Polygon(std::move(points));
}

Shape Ring(P2 newCentre, float newInner, float newOuter) {
    const float middle = (newInner + newOuter) * 0.5f;
    const float half = (newOuter - newInner) * 0.5f;
    // Distance from the middle of the band, less half its width: for radii 3 and 5, a point 4 out
    // gives -1 and the centre gives 3, so the hole stays empty.
    return {[=](P2 p) { return std::fabs(Length(Sub(p, newCentre)) - middle) - half; },
            {newCentre.x - newOuter, newCentre.y - newOuter},
            {newCentre.x + newOuter, newCentre.y + newOuter}};
}

// Lowering every distance moves the edge outwards. The box must grow with it, since Cover does not
// look beyond the box and its softness margin.
Shape Grow(Shape newShape, float newAmount) {
    const P2 lo{newShape.min.x - newAmount, newShape.min.y - newAmount};
    const P2 hi{newShape.max.x + newAmount, newShape.max.y + newAmount};
    return {[d = std::move(newShape.distance), newAmount](P2 p) { return d(p) - newAmount; }, lo, hi};
}

Shape Union(Shape newA, Shape newB) {
    const P2 lo = Lo(newA.min, newB.min);
    const P2 hi = Hi(newA.max, newB.max);
    return {
        [a = std::move(newA.distance), b = std::move(newB.distance)](P2 p) { return std::min(a(p), b(p)); },
        lo, hi};
}

// Negating the second distance swaps its inside and outside. Cutting adds no area, so the first
// shape's box still fits.
Shape Subtract(Shape newA, Shape newB) {
    const P2 lo = newA.min;
    const P2 hi = newA.max;
    return {
        [a = std::move(newA.distance), b = std::move(newB.distance)](P2 p) { return std::max(a(p), -b(p)); },
        lo, hi};
}

// If the boxes do not meet, min passes max; Cover then has few or no pixels to walk, and the
// distance still decides each of them.
Shape Intersect(Shape newA, Shape newB) {
    const P2 lo = Hi(newA.min, newB.min);
    const P2 hi = Lo(newA.max, newB.max);
    return {
        [a = std::move(newA.distance), b = std::move(newB.distance)](P2 p) { return std::max(a(p), b(p)); },
        lo, hi};
}

}  // namespace Shapes

namespace Fills {

Fill Solid(Paint newPaint) {
    return [newPaint](P2) { return newPaint; };
}

Fill Vertical(Paint newTop, Paint newBottom, float newY0, float newY1) {
    return [=](P2 p) {
        const float span = newY1 - newY0;
        // Mix clamps the share, so points above or below the span keep the end colours; an empty
        // span gives the top colour.
        return newTop.Mix(newBottom, span != 0.0f ? (p.y - newY0) / span : 0.0f);
    };
}

Fill Radial(P2 newCentre, float newRadius, Paint newInner, Paint newOuter) {
    return [=](P2 p) { return newInner.Mix(newOuter, Length(Sub(p, newCentre)) / newRadius); };
}

}  // namespace Fills

ArtCanvas::ArtCanvas(int newWidth, int newHeight, float newScale, P2 newOrigin)
    : width(newWidth),
      height(newHeight),
      scale(newScale),
      origin(newOrigin),
      pixels(static_cast<std::size_t>(newWidth) * newHeight * 4, 0) {}

void ArtCanvas::Draw(const Shape& newShape, const Fill& newFill) {
    Cover(newShape, 1.0f, &newFill, {});
}

void ArtCanvas::Draw(const Shape& newShape, Paint newPaint) {
    Cover(newShape, 1.0f, nullptr, newPaint);
}

void ArtCanvas::DrawOutlined(const Shape& newShape, Paint newFillPaint, Paint newLine, float newWidth) {
    DrawOutlined(newShape, Fills::Solid(newFillPaint), newLine, newWidth);
}

void ArtCanvas::DrawOutlined(const Shape& newShape, const Fill& newFill, Paint newLine, float newWidth) {
    // The line goes first so that the fill's soft edge blends into the line and not into the
    // background.
    Outline(newShape, newLine, newWidth);
    Draw(newShape, newFill);
}

// After growing, the original edge lies newWidth deep, and that depth in pixels tells Cover which
// blocks to skip. A width of 0 turns the skipping off, and the line colour fills the shape.
void ArtCanvas::Outline(const Shape& newShape, Paint newLine, float newWidth) {
    // Only the band that the fill will not cover is painted, so the inside is painted once.
    Cover(Shapes::Grow(newShape, newWidth), 1.0f, nullptr, newLine, newWidth * scale);
}

void ArtCanvas::Glow(const Shape& newShape, Paint newPaint, float newSoftness) {
    // Growing by half the softness shifts the fade outwards: full strength at the shape's own
    // edge, half at half the softness, none at the full softness. Cover divides by the softness,
    // so it must be above 0.
    Cover(Shapes::Grow(newShape, newSoftness * 0.5f), newSoftness * scale, nullptr, newPaint);
}

// The position is not checked and must lie within the canvas.
Paint ArtCanvas::Get(int newX, int newY) const {
    const std::size_t i = (static_cast<std::size_t>(newY) * width + newX) * 4;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
}

void ArtCanvas::Cover(const Shape& newShape, float newSoftness, const Fill* newFill, Paint newPaint,
                      float newLeaveInside) {
    // Coverage falls from 1 to 0 across `newSoftness` pixels centred on the edge: one pixel is plain
    // anti-aliasing, more is a soft glow.
    // Distances are measured in design units and turned into pixels by the canvas scale.
    const int x0 = std::max(0, static_cast<int>(std::floor(newShape.min.x * scale + origin.x - newSoftness)));
    // The box is turned into pixels, widened by the softness and cut to the canvas: a min of 10 at
    // scale 2, origin 5 and softness 1 starts at 24. A shape off the canvas leaves the loops
    // empty.
    const int y0 = std::max(0, static_cast<int>(std::floor(newShape.min.y * scale + origin.y - newSoftness)));
    const int x1 =
        std::min(width - 1, static_cast<int>(std::ceil(newShape.max.x * scale + origin.x + newSoftness)));
    const int y1 =
        std::min(height - 1, static_cast<int>(std::ceil(newShape.max.y * scale + origin.y + newSoftness)));
    const float toDesign = 1.0f / scale;
    auto design = [&](P2 newPixel) {
        return P2{(newPixel.x - origin.x) * toDesign, (newPixel.y - origin.y) * toDesign};
    };
    auto distance = [&](P2 newPixel) { return newShape.distance(design(newPixel)) * scale; };
    // Blocks far from the edge are wholly inside or outside: one distance at the block's centre decides them,
    // so only blocks along the edge pay for a distance per pixel. The margin covers distance estimates that
    // run a little long (ellipses).
    constexpr int Block = 8;
    // 0.7072 of the block size is its half diagonal, the farthest a pixel can be from the centre.
    // With the 1.5 margin and a softness of 1, reach is about 9.5 pixels.
    const float reach = 1.5f * (Block * 0.7072f) + newSoftness;
    for (int by = y0; by <= y1; by += Block) {
        for (int bx = x0; bx <= x1; bx += Block) {
            const int ex = std::min(x1, bx + Block - 1), ey = std::min(y1, by + Block - 1);
            // The + 1 takes in the full width of the last pixel, and blocks cut short at the box's
            // edge get their own centre.
            const P2 centre{(static_cast<float>(bx) + static_cast<float>(ex + 1)) * 0.5f,
                            (static_cast<float>(by) + static_cast<float>(ey + 1)) * 0.5f};
            const float d = distance(centre);
            if (d > reach) continue;
            if (newLeaveInside > 0.0f && d < -reach - newLeaveInside) continue;
            // Solid blocks with a fill or a translucent paint still go through the pixel loop, but
            // without a distance for each pixel.
            const bool solid = d < -reach;
            if (solid && newFill == nullptr && newPaint.a >= 1.0f) {
                // Wholly inside and opaque: the block takes the colour as it stands.
                for (int y = by; y <= ey; ++y)
                    for (int x = bx; x <= ex; ++x) Blend((y * width + x) * 4, newPaint, 1.0f);
                continue;
            }
            for (int y = by; y <= ey; ++y) {
                for (int x = bx; x <= ex; ++x) {
                    const P2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    // With a softness of 1, a pixel centre on the edge gets 0.5, one 0.25 inside
                    // gets 0.75, and one 0.5 or more outside gets nothing.
                    const float coverage = solid ? 1.0f : Clamp01(0.5f - distance(p) / newSoftness);
                    if (coverage <= 0.0f) continue;
                    const Paint paint =
                        newFill != nullptr ? (*newFill)({p.x * toDesign, p.y * toDesign}) : newPaint;
                    Blend((y * width + x) * 4, paint, coverage);
                }
            }
        }
    }
}

// newIndex is the byte offset of the pixel's first channel, not a pixel number.
void ArtCanvas::Blend(int newIndex, Paint newPaint, float newCoverage) {
    // Straight-alpha "over": the result keeps unpremultiplied colour so the renderer may blend it either way.
    std::uint8_t* px = &pixels[static_cast<std::size_t>(newIndex)];
    const float srcA = Clamp01(newPaint.a * newCoverage);
    const float src[3] = {Clamp01(newPaint.r), Clamp01(newPaint.g), Clamp01(newPaint.b)};
    // Adding 0.5 rounds to the nearest byte. The value must be within 0 to 1, which is why the
    // inputs are clamped first.
    auto byte = [](float newValue) { return static_cast<std::uint8_t>(newValue * 255.0f + 0.5f); };
    if (srcA >= 1.0f) {
        px[0] = byte(src[0]);
        px[1] = byte(src[1]);
        px[2] = byte(src[2]);
        px[3] = 255;
        return;
    }
    const float dstA = px[3] * (1.0f / 255.0f);
    // The share of the old colour that still shows. White at half alpha over opaque black keeps
    // 0.5 and gives 128 per channel; over an empty pixel it keeps 0, so the new colour goes in
    // undarkened.
    const float keep = dstA * (1.0f - srcA);
    const float outA = srcA + keep;
    // Nothing to show from either side, and the division below would be by 0.
    if (outA <= 0.0f) return;
    const float inverse = 1.0f / outA;
    for (int c = 0; c < 3; ++c)
        px[c] = byte(Clamp01((src[c] * srcA + px[c] * (1.0f / 255.0f) * keep) * inverse));
    px[3] = byte(outA);
}
