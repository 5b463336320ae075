/*
 * Lays out and bakes a signed-distance glyph atlas with stb_truetype. Create measures the glyphs
 * and fixes their places, and must succeed before anything is baked. Require and BakeNext both go
 * through Bake, which writes one glyph into the pixels and widens a shared range of changed rows.
 * TakeChangedRows hands that range over for upload and resets it, while Find and Kerning only read
 * what Create measured.
 */
#include "render/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>

#include "render/font_data.h"

namespace {

constexpr unsigned char OnEdge = 128;
// Distance units per pixel, 128 / 6 or about 21.3: a texel 3 pixels outside the outline gets about
// 64, and the value reaches 0 at the padding's outer edge.
constexpr float DistanceScale = float(OnEdge) / float(FontAtlas::Padding);

}  // namespace

bool FontAtlas::Create() {
    font = std::make_shared<stbtt_fontinfo>();
    if (!stbtt_InitFont(font.get(), kDejaVuSans, stbtt_GetFontOffsetForIndex(kDejaVuSans, 0))) return false;
    scale = stbtt_ScaleForPixelHeight(font.get(), BaseSize);
    int fontAscent = 0, fontDescent = 0, fontGap = 0;
    stbtt_GetFontVMetrics(font.get(), &fontAscent, &fontDescent, &fontGap);
    ascent = float(fontAscent) * scale;
    descent = -float(fontDescent) * scale;
    lineHeight = float(fontAscent - fontDescent + fontGap) * scale;

    pixels.assign(std::size_t(Size) * Size, 0);
    // The bake progress starts over with the cleared pixels, so a second Create bakes into the new
    // layout from the beginning.
    unbaked = 0;
    nextToBake = 0;
    changedTop = changedBottom = 0;
    needed = false;
    // Shelf packing: glyphs in code order, a new row when the current one is full. A glyph's distance
    // field is its bitmap box grown by the padding on every side, as stbtt_GetCodepointSDF makes it.
    int penX = 1, penY = 1, rowHeight = 0;
    for (int i = 0; i < Count; ++i) {
        const int codepoint = int(First) + i;
        Glyph& glyph = glyphs[std::size_t(i)];
        glyph = Glyph{};
        places[std::size_t(i)] = Place{};
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(font.get(), codepoint, &advance, &bearing);
        glyph.advance = float(advance) * scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(font.get(), codepoint, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1,
                                            &y1);
        // The skipped glyph keeps its advance and the default Place, which counts as baked, so it
        // never enters `unbaked` and Bake returns at once for it.
        if (x0 == x1 || y0 == y1) continue;  // the space has no outline
        const int width = x1 - x0 + 2 * Padding, height = y1 - y0 + 2 * Padding;
        // One free texel stays beside and below each glyph. With penX 480 and width 40, 480 + 40 +
        // 1 is past 512, so the glyph opens a new row at x 1.
        if (penX + width + 1 > Size) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + height + 1 > Size) return false;
        places[std::size_t(i)] = Place{penX, penY, width, height, false};
        ++unbaked;
        glyph.u0 = float(penX) / Size;
        glyph.v0 = float(penY) / Size;
        glyph.u1 = float(penX + width) / Size;
        glyph.v1 = float(penY + height) / Size;
        // The quad grows by the same padding as the texture rectangle, so at base size one texel
        // covers one pixel.
        glyph.x0 = float(x0 - Padding);
        glyph.y0 = float(y0 - Padding);
        glyph.x1 = glyph.x0 + float(width);
        glyph.y1 = glyph.y0 + float(height);
        penX += width + 1;
        rowHeight = std::max(rowHeight, height);
    }

    // A Count by Count table with the left glyph as row: 'A' then 'V' is 33 * 95 + 54 = 3189.
    // Kerning must index it the same way.
    kerning.assign(std::size_t(Count) * Count, 0.0f);
    for (int left = 0; left < Count; ++left)
        for (int right = 0; right < Count; ++right)
            kerning[std::size_t(left * Count + right)] =
                float(stbtt_GetCodepointKernAdvance(font.get(), int(First) + left, int(First) + right)) *
                scale;
    return true;
}

void FontAtlas::Bake(int newIndex) {
    Place& place = places[std::size_t(newIndex)];
    // Marked before the distances are made, so a glyph that yields no bitmap is counted off once
    // and not tried again.
    if (place.baked) return;
    place.baked = true;
    place.changed = true;
    --unbaked;
    int width = 0, height = 0, offsetX = 0, offsetY = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(font.get(), scale, int(First) + newIndex, Padding, OnEdge,
                                               DistanceScale, &width, &height, &offsetX, &offsetY);
    if (!sdf) return;
    // The box measured in Create; a font that disagreed would only lose the glyph's edge rows or columns.
    width = std::min(width, place.width);
    height = std::min(height, place.height);
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels[std::size_t(place.y + row) * Size + std::size_t(place.x)], sdf + row * width,
                    std::size_t(width));
    stbtt_FreeSDF(sdf, nullptr);
    // Equal bounds mean an empty range, so the first glyph sets it and later ones widen it: rows
    // [1, 51) and [60, 100) become [1, 100), the rows between included.
    if (changedTop == changedBottom) {
        changedTop = place.y;
        changedBottom = place.y + height;
    } else {
        changedTop = std::min(changedTop, place.y);
        changedBottom = std::max(changedBottom, place.y + height);
    }
}

void FontAtlas::Require(std::string_view newText) {
    // With all glyphs baked, NeedsUpload goes by the changed rows alone, so `needed` need not be
    // raised here.
    if (unbaked == 0) return;
    for (const char byte : newText) {
        // Plain char may be signed; without the cast, bytes from 128 up could turn negative.
        const auto code = static_cast<unsigned char>(byte);
        // Bytes of a character past ASCII stand for the '?' it draws as.
        const char32_t codepoint = code >= First && code <= Last ? code : U'?';
        const int index = int(codepoint - First);
        Bake(index);
        // Looks at `changed` rather than at whether Bake just did something: a glyph baked earlier
        // by BakeNext may still be waiting for its upload.
        needed = needed || places[std::size_t(index)].changed;
    }
}

void FontAtlas::BakeNext(int newCount) {
    // The position is kept between calls. Glyphs already baked are passed without using up
    // newCount: from index 0, a count of 2 passes the space and bakes 1 and 2.
    for (; newCount > 0 && nextToBake < Count; ++nextToBake) {
        if (places[std::size_t(nextToBake)].baked) continue;
        Bake(nextToBake);
        --newCount;
    }
}

bool FontAtlas::TakeChangedRows(int& outTop, int& outBottom) {
    // On false the outputs are left untouched. On true the range is forgotten, so the caller has
    // to upload these rows now.
    if (changedTop == changedBottom) return false;
    outTop = changedTop;
    outBottom = changedBottom;
    changedTop = changedBottom = 0;
    needed = false;
    for (Place& place : places) place.changed = false;
    return true;
}

const Glyph& FontAtlas::Find(char32_t newCodepoint) const {
    if (newCodepoint < First || newCodepoint > Last) newCodepoint = U'?';
    return glyphs[std::size_t(newCodepoint - First)];
}

float FontAtlas::Kerning(char32_t newLeft, char32_t newRight) const {
    // The empty check covers calls made before Create has filled the table.
    if (newLeft < First || newLeft > Last || newRight < First || newRight > Last || kerning.empty())
        return 0.0f;
    return kerning[std::size_t((newLeft - First) * Count + (newRight - First))];
}
