// The embedded font is a printable-ASCII cut of the system's DejaVu Sans; text must look exactly as it would
// with the whole font: the same vertical metrics, advances, distance-field glyphs and kerning.
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "render/font_atlas.h"
#include "render/font_data.h"

namespace {

// The comparison needs the complete font installed at this path, and a machine without it fails
// the test rather than skipping it.
constexpr const char* kWholeFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One baked glyph with its size and placement. The defaulted equality compares the offsets too, so
// a glyph with identical pixels but shifted by one pixel still counts as different.
struct Sdf {
    int width = 0, height = 0, offsetX = 0, offsetY = 0;
    std::vector<unsigned char> pixels;
    bool operator==(const Sdf&) const = default;
};

// As FontAtlas::Create bakes a glyph.
Sdf Bake(const stbtt_fontinfo& newFont, int newCodepoint) {
    const float scale = stbtt_ScaleForPixelHeight(&newFont, FontAtlas::BaseSize);
    constexpr unsigned char onEdge = 128;
    Sdf sdf;
    // The distance scale makes a value fall from 128 on the outline to 0 at Padding pixels outside
    // it, so the falloff just fills the margin.
    unsigned char* pixels = stbtt_GetCodepointSDF(&newFont, scale, newCodepoint, FontAtlas::Padding, onEdge,
                                                  float(onEdge) / float(FontAtlas::Padding), &sdf.width,
                                                  &sdf.height, &sdf.offsetX, &sdf.offsetY);
    // stb_truetype returns null for a glyph without an outline, such as the space. The sizes then
    // stay 0 and the pixels empty, so two spaces compare equal.
    if (pixels) sdf.pixels.assign(pixels, pixels + std::size_t(sdf.width) * std::size_t(sdf.height));
    stbtt_FreeSDF(pixels, nullptr);
    return sdf;
}

TEST(FontSubset, DrawsPrintableAsciiExactlyAsTheWholeFont) {
    std::ifstream file(kWholeFont, std::ios::binary);
    ASSERT_TRUE(file) << kWholeFont << " is missing (fonts-dejavu-core)";
    const std::vector<unsigned char> whole{std::istreambuf_iterator<char>(file), {}};
    // Guards the rest of the test: if the whole font were embedded, every comparison below would
    // hold without proving anything about a subset.
    ASSERT_LT(kDejaVuSansSize, whole.size() / 10) << "the embedded font is not a subset";

    // stbtt_fontinfo keeps a pointer into the font bytes instead of copying them, so the vector
    // must outlive every use of full.
    stbtt_fontinfo full{}, subset{};
    ASSERT_TRUE(stbtt_InitFont(&full, whole.data(), 0));
    ASSERT_TRUE(stbtt_InitFont(&subset, kDejaVuSans, 0));
    int metrics[2][3];
    stbtt_GetFontVMetrics(&full, &metrics[0][0], &metrics[0][1], &metrics[0][2]);
    stbtt_GetFontVMetrics(&subset, &metrics[1][0], &metrics[1][1], &metrics[1][2]);
    EXPECT_EQ(std::memcmp(metrics[0], metrics[1], sizeof metrics[0]), 0);
    EXPECT_EQ(stbtt_ScaleForPixelHeight(&full, FontAtlas::BaseSize),
              stbtt_ScaleForPixelHeight(&subset, FontAtlas::BaseSize));

    int kernedPairs = 0;
    for (int left = int(FontAtlas::First); left <= int(FontAtlas::Last); ++left) {
        // Index 0 is the font's missing-glyph entry, so a character dropped from the subset is
        // reported by name here, not just as a mismatch.
        EXPECT_NE(stbtt_FindGlyphIndex(&subset, left), 0) << "no glyph for " << left;
        int advance[2], bearing[2];
        stbtt_GetCodepointHMetrics(&full, left, &advance[0], &bearing[0]);
        stbtt_GetCodepointHMetrics(&subset, left, &advance[1], &bearing[1]);
        EXPECT_EQ(advance[0], advance[1]) << "advance of " << left;
        EXPECT_EQ(bearing[0], bearing[1]) << "bearing of " << left;
        EXPECT_TRUE(Bake(full, left) == Bake(subset, left)) << "glyph " << left;
        // Kerning depends on which glyph comes first, so both orders of each pair are compared.
        for (int right = int(FontAtlas::First); right <= int(FontAtlas::Last); ++right) {
            const int kern = stbtt_GetCodepointKernAdvance(&full, left, right);
            kernedPairs += kern != 0;
            EXPECT_EQ(kern, stbtt_GetCodepointKernAdvance(&subset, left, right)) << left << " " << right;
        }
    }
    EXPECT_GT(kernedPairs, 100);  // DejaVu kerns pairs such as "AV": the subset must keep them
}

}  // namespace
