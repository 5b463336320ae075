#pragma once

#include <array>
#include <cstdint>
#include <vector>

/// One glyph of the atlas, measured at the atlas's base size (pixels, y down from the baseline).
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle, 0..1
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline
    float advance = 0;
};

/// Signed-distance-field glyphs of the embedded DejaVu Sans, baked once on the CPU so text stays sharp at
/// every size the canvas scales it to. Covers printable ASCII; anything else draws as '?'.
class FontAtlas {
public:
    static constexpr float BaseSize = 48.0f;  // pixel height the distances are measured at
    static constexpr int Size = 512;          // atlas width and height
    static constexpr char32_t First = 32;
    static constexpr char32_t Last = 126;

    /// Bakes the atlas; false only when the embedded font cannot be read.
    bool Create();

    const Glyph& Find(char32_t newCodepoint) const;
    /// Extra advance between two glyphs at base size (0 for pairs outside the atlas).
    float Kerning(char32_t newLeft, char32_t newRight) const;

    float Ascent() const { return ascent; }    // above the baseline, base size
    float Descent() const { return descent; }  // below the baseline (positive), base size
    float LineHeight() const { return lineHeight; }
    /// Width of a glyph run's distance band in atlas pixels, for the shader's edge.
    static constexpr int Padding = 6;

    /// One byte per texel: 128 on the outline, rising inside.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }

private:
    static constexpr int Count = int(Last - First + 1);

    std::array<Glyph, Count> glyphs{};
    std::vector<float> kerning;  // Count x Count
    std::vector<std::uint8_t> pixels;
    float ascent = 0, descent = 0, lineHeight = 0;
};
