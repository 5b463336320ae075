#include "render/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>

#include "render/font_data.h"

namespace {

constexpr unsigned char OnEdge = 128;
constexpr float DistanceScale = float(OnEdge) / float(FontAtlas::Padding);

}  // namespace

bool FontAtlas::Create() {
    stbtt_fontinfo font;
    if (!stbtt_InitFont(&font, kDejaVuSans, stbtt_GetFontOffsetForIndex(kDejaVuSans, 0))) return false;
    const float scale = stbtt_ScaleForPixelHeight(&font, BaseSize);
    int fontAscent = 0, fontDescent = 0, fontGap = 0;
    stbtt_GetFontVMetrics(&font, &fontAscent, &fontDescent, &fontGap);
    ascent = float(fontAscent) * scale;
    descent = -float(fontDescent) * scale;
    lineHeight = float(fontAscent - fontDescent + fontGap) * scale;

    pixels.assign(std::size_t(Size) * Size, 0);
    // Shelf packing: glyphs in code order, a new row when the current one is full.
    int penX = 1, penY = 1, rowHeight = 0;
    for (int i = 0; i < Count; ++i) {
        const int codepoint = int(First) + i;
        Glyph& glyph = glyphs[std::size_t(i)];
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, codepoint, &advance, &bearing);
        glyph.advance = float(advance) * scale;
        int width = 0, height = 0, offsetX = 0, offsetY = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&font, scale, codepoint, Padding, OnEdge, DistanceScale,
                                                   &width, &height, &offsetX, &offsetY);
        if (!sdf) continue;  // the space has no outline
        if (penX + width + 1 > Size) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + height + 1 > Size) {
            stbtt_FreeSDF(sdf, nullptr);
            return false;
        }
        for (int row = 0; row < height; ++row)
            std::memcpy(&pixels[std::size_t(penY + row) * Size + std::size_t(penX)], sdf + row * width,
                        std::size_t(width));
        stbtt_FreeSDF(sdf, nullptr);
        glyph.u0 = float(penX) / Size;
        glyph.v0 = float(penY) / Size;
        glyph.u1 = float(penX + width) / Size;
        glyph.v1 = float(penY + height) / Size;
        glyph.x0 = float(offsetX);
        glyph.y0 = float(offsetY);
        glyph.x1 = float(offsetX + width);
        glyph.y1 = float(offsetY + height);
        penX += width + 1;
        rowHeight = std::max(rowHeight, height);
    }

    kerning.assign(std::size_t(Count) * Count, 0.0f);
    for (int left = 0; left < Count; ++left)
        for (int right = 0; right < Count; ++right)
            kerning[std::size_t(left * Count + right)] =
                float(stbtt_GetCodepointKernAdvance(&font, int(First) + left, int(First) + right)) * scale;
    return true;
}

const Glyph& FontAtlas::Find(char32_t newCodepoint) const {
    if (newCodepoint < First || newCodepoint > Last) newCodepoint = U'?';
    return glyphs[std::size_t(newCodepoint - First)];
}

float FontAtlas::Kerning(char32_t newLeft, char32_t newRight) const {
    if (newLeft < First || newLeft > Last || newRight < First || newRight > Last || kerning.empty())
        return 0.0f;
    return kerning[std::size_t((newLeft - First) * Count + (newRight - First))];
}
