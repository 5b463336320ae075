#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

/// One glyph of the atlas, measured at the atlas's base size (pixels, y down from the baseline).
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle, 0..1
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline
    float advance = 0;
};

/// Signed-distance-field glyphs of the embedded DejaVu Sans, baked on the CPU so text stays sharp at every
/// size the canvas scales it to. Covers printable ASCII; anything else draws as '?'. Every glyph's place
/// and metrics are known from Create on; its distances are baked when a text first needs them (Require)
/// or a few at a time while drawing is idle (BakeNext), in the same places, so the finished atlas is the
/// same whichever came first.
class FontAtlas {
public:
    static constexpr float BaseSize = 48.0f;  // pixel height the distances are measured at
    static constexpr int Size = 512;          // atlas width and height
    static constexpr char32_t First = 32;
    static constexpr char32_t Last = 126;

    /// Lays the atlas out, with no glyph baked yet; false only when the embedded font cannot be read.
    bool Create();
    /// Bakes every glyph of a UTF-8 text not baked yet (a character outside the atlas needs '?').
    void Require(std::string_view newText);
    /// Bakes up to newCount glyphs not baked yet, in code order.
    void BakeNext(int newCount);
    /// Every glyph baked.
    bool Complete() const { return unbaked == 0; }
    /// Whether the atlas texture must be brought up to date before drawing: a text needs a glyph baked since
    /// the last TakeChangedRows, or the last glyph was baked. Glyphs baked while idle wait for one of these,
    /// so the texture is not sent again every frame.
    bool NeedsUpload() const { return needed || (unbaked == 0 && changedTop != changedBottom); }
    /// The rows [outTop, outBottom) changed by baking since the last call; false when none did.
    bool TakeChangedRows(int& outTop, int& outBottom);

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

    // Where a glyph's distances go in the atlas (pixels) and whether they are there yet.
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
        bool baked = true;     // a glyph with no outline (the space) has nothing to bake
        bool changed = false;  // baked since the last TakeChangedRows
    };
    void Bake(int newIndex);

    std::shared_ptr<stbtt_fontinfo> font;
    float scale = 0;
    std::array<Glyph, Count> glyphs{};
    std::array<Place, Count> places{};
    int unbaked = 0;
    int nextToBake = 0;
    int changedTop = 0, changedBottom = 0;
    bool needed = false;         // a text needs a changed glyph
    std::vector<float> kerning;  // Count x Count
    std::vector<std::uint8_t> pixels;
    float ascent = 0, descent = 0, lineHeight = 0;
};
