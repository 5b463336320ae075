// Glyphs are baked as texts need them and the rest a few at a time: whatever the order, every glyph ends up
// in its place with the distances stb_truetype gives it, and the changed rows cover what was baked.
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <cstring>
#include <vector>

#include "render/font_atlas.h"
#include "render/font_data.h"

namespace {

// The glyph's pixels in the atlas.
std::vector<unsigned char> InAtlas(const FontAtlas& newAtlas, char32_t newCodepoint) {
    const Glyph& glyph = newAtlas.Find(newCodepoint);
    const int x = int(glyph.u0 * FontAtlas::Size + 0.5f), y = int(glyph.v0 * FontAtlas::Size + 0.5f);
    const int width = int(glyph.x1 - glyph.x0), height = int(glyph.y1 - glyph.y0);
    std::vector<unsigned char> pixels;
    for (int row = 0; row < height; ++row) {
        const auto* start = &newAtlas.Pixels()[std::size_t(y + row) * FontAtlas::Size + std::size_t(x)];
        pixels.insert(pixels.end(), start, start + width);
    }
    return pixels;
}

// As stb_truetype bakes the glyph on its own, with its box's offset.
std::vector<unsigned char> Alone(char32_t newCodepoint, int& outOffsetX, int& outOffsetY) {
    stbtt_fontinfo font{};
    EXPECT_TRUE(stbtt_InitFont(&font, kDejaVuSans, 0));
    int width = 0, height = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(
        &font, stbtt_ScaleForPixelHeight(&font, FontAtlas::BaseSize), int(newCodepoint), FontAtlas::Padding,
        128, 128.0f / FontAtlas::Padding, &width, &height, &outOffsetX, &outOffsetY);
    std::vector<unsigned char> pixels(sdf, sdf + std::size_t(width) * std::size_t(height));
    stbtt_FreeSDF(sdf, nullptr);
    return pixels;
}

bool AllZero(const std::vector<unsigned char>& newPixels) {
    for (unsigned char p : newPixels)
        if (p != 0) return false;
    return true;
}

TEST(FontAtlasBaking, TextsBakeTheirGlyphsFirstAndTheRestFillInToTheSameAtlas) {
    FontAtlas byText, inOrder;
    ASSERT_TRUE(byText.Create());
    ASSERT_TRUE(inOrder.Create());
    EXPECT_FALSE(byText.Complete());
    EXPECT_TRUE(AllZero(byText.Pixels()));

    // "é" is past the atlas: it needs '?'.
    byText.Require("Level 7 caf\xC3\xA9");
    int top = 0, bottom = 0;
    EXPECT_TRUE(byText.NeedsUpload());
    ASSERT_TRUE(byText.TakeChangedRows(top, bottom));
    for (char32_t needed : {U'L', U'e', U'v', U'l', U'7', U'c', U'a', U'f', U'?'}) {
        const std::vector<unsigned char> pixels = InAtlas(byText, needed);
        EXPECT_FALSE(AllZero(pixels)) << char(needed);
        const Glyph& glyph = byText.Find(needed);
        EXPECT_LE(top, int(glyph.v0 * FontAtlas::Size + 0.5f)) << char(needed);
        EXPECT_GE(bottom, int(glyph.v1 * FontAtlas::Size + 0.5f)) << char(needed);
    }
    for (char32_t notYet : {U'Z', U'q', U'0'}) EXPECT_TRUE(AllZero(InAtlas(byText, notYet))) << char(notYet);
    EXPECT_FALSE(byText.TakeChangedRows(top, bottom)) << "the rows were taken already";
    EXPECT_FALSE(byText.NeedsUpload());

    // Glyphs baked while idle wait until a text needs one of them.
    byText.BakeNext(1);  // '!', the first glyph not baked yet
    EXPECT_FALSE(AllZero(InAtlas(byText, U'!')));
    EXPECT_FALSE(byText.NeedsUpload());
    byText.Require("Level 7");
    EXPECT_FALSE(byText.NeedsUpload()) << "those glyphs were sent already";
    byText.Require("Go!");
    EXPECT_TRUE(byText.NeedsUpload());
    ASSERT_TRUE(byText.TakeChangedRows(top, bottom));
    EXPECT_LE(top, int(byText.Find(U'!').v0 * FontAtlas::Size + 0.5f));

    int rounds = 0;
    while (!byText.Complete() && rounds < 200) {
        byText.BakeNext(3);
        ++rounds;
    }
    ASSERT_TRUE(byText.Complete());
    EXPECT_TRUE(byText.NeedsUpload()) << "the last glyph is baked: the rest goes up at once";
    EXPECT_LT(rounds, 95 / 3 + 1) << "glyphs baked for the text are not baked again";
    inOrder.BakeNext(1000);
    ASSERT_TRUE(inOrder.Complete());
    EXPECT_TRUE(byText.Pixels() == inOrder.Pixels());

    for (char32_t each : {U'A', U'g', U'?', U'~', U'1'}) {
        int offsetX = 0, offsetY = 0;
        EXPECT_EQ(InAtlas(inOrder, each), Alone(each, offsetX, offsetY)) << char(each);
        EXPECT_EQ(inOrder.Find(each).x0, float(offsetX)) << char(each);
        EXPECT_EQ(inOrder.Find(each).y0, float(offsetY)) << char(each);
    }
    // The space has no outline and nothing to bake, but still advances.
    EXPECT_GT(inOrder.Find(U' ').advance, 0.0f);
}

}  // namespace
