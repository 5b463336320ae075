#pragma once

#include <cstdint>
#include <functional>
#include <vector>

/// A colour for drawing on a canvas: straight (not premultiplied) RGBA, each channel 0..1.
struct Paint {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// The same colour with its alpha multiplied by `newAlpha`.
    Paint WithAlpha(float newAlpha) const { return {r, g, b, a * newAlpha}; }
    /// The colour moved toward `newOther` by `newAmount` (0 keeps it, 1 gives the other).
    Paint Mix(const Paint& newOther, float newAmount) const;
    /// Lighter (positive `newAmount`, toward white) or darker (negative, toward black).
    Paint Shade(float newAmount) const;
};

/// Colour from 0xRRGGBB.
Paint Hex(std::uint32_t newRgb, float newAlpha = 1.0f);

/// A 2D point or vector in pixel units (origin top left, y down).
struct P2 {
    float x = 0.0f;
    float y = 0.0f;
};

/// A 2D shape: the signed distance from a point to its edge (negative inside, positive outside, in pixels)
/// and a box that holds it, so drawing visits only the pixels that can be covered.
struct Shape {
    std::function<float(P2)> distance;
    P2 min;
    P2 max;
};
/// Colour of a shape at a pixel (for gradients); plain colours use `Solid`.
using Fill = std::function<Paint(P2)>;

namespace Shapes {
Shape Circle(P2 newCentre, float newRadius);
Shape Ellipse(P2 newCentre, float newRadiusX, float newRadiusY);
/// Axis-aligned box given by its corners, with rounded corners of radius `newRadius`.
Shape RoundedRect(P2 newMin, P2 newMax, float newRadius);
/// A line segment thickened to `newRadius` on each side, with round ends.
Shape Capsule(P2 newA, P2 newB, float newRadius);
/// Any simple polygon (convex or not), points in order.
Shape Polygon(std::vector<P2> newPoints);
/// A star of `newPoints` tips, pointing up.
Shape Star(P2 newCentre, float newOuter, float newInner, int newPoints);
/// Ring between two radii.
Shape Ring(P2 newCentre, float newInner, float newOuter);
/// The shape grown by `newAmount` pixels (negative shrinks); use for outlines.
Shape Grow(Shape newShape, float newAmount);
Shape Union(Shape newA, Shape newB);
Shape Subtract(Shape newA, Shape newB);
Shape Intersect(Shape newA, Shape newB);
}  // namespace Shapes

namespace Fills {
Fill Solid(Paint newPaint);
/// Linear gradient from `newTop` at y = `newY0` to `newBottom` at y = `newY1`.
Fill Vertical(Paint newTop, Paint newBottom, float newY0, float newY1);
/// Radial gradient from `newInner` at the centre to `newOuter` at `newRadius`.
Fill Radial(P2 newCentre, float newRadius, Paint newInner, Paint newOuter);
}  // namespace Fills

/// An RGBA8 image drawn with anti-aliased shapes; sprites and icons are made on one.
class ArtCanvas {
public:
    /// A canvas of `newWidth` x `newHeight` pixels. Shapes are given in design units: design point p lands on
    /// pixel p * `newScale` + `newOrigin`, so art drawn for one size can be made at another or inset.
    ArtCanvas(int newWidth, int newHeight, float newScale = 1.0f, P2 newOrigin = {0.0f, 0.0f});

    int Width() const { return width; }
    int Height() const { return height; }
    /// Pixels row by row from the top, 4 bytes each (straight alpha).
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::vector<std::uint8_t>& Pixels() { return pixels; }

    /// Draws `newFill` wherever `newShape` covers a pixel, blended over what is there.
    void Draw(const Shape& newShape, const Fill& newFill);
    void Draw(const Shape& newShape, Paint newPaint);
    /// A shape with an outline of `newWidth` pixels around it, as cartoon art has (the fill should be
    /// opaque).
    void DrawOutlined(const Shape& newShape, Paint newFillPaint, Paint newLine, float newWidth);
    void DrawOutlined(const Shape& newShape, const Fill& newFill, Paint newLine, float newWidth);
    /// The outline band of `newWidth` pixels around a shape that an opaque fill is drawn into next.
    void Outline(const Shape& newShape, Paint newLine, float newWidth);
    /// A blurry glow: alpha falls from the shape's edge outward over `newSoftness` pixels.
    void Glow(const Shape& newShape, Paint newPaint, float newSoftness);

    Paint Get(int newX, int newY) const;

private:
    void Blend(int newIndex, Paint newPaint, float newCoverage);
    // Draws `newFill`, or `newPaint` when it is null, over the shape with the given edge softness. With
    // `newLeaveInside` > 0, blocks deeper inside than that (which an opaque fill drawn next will cover) are
    // skipped.
    void Cover(const Shape& newShape, float newSoftness, const Fill* newFill, Paint newPaint,
               float newLeaveInside = 0.0f);

    int width;
    int height;
    float scale;
    P2 origin;
    std::vector<std::uint8_t> pixels;
};
