/*
 * Checks how marked-up text is read and how it is measured. The reading tests drain a
 * RichTextReader into visible characters with one colour each, then compare both with what the
 * markup should give. The measuring tests pass strings and a TextBox to MeasureText and look at
 * line counts, characters per line and widths. These share one font atlas, which has to be created
 * before any of them runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/font_atlas.h"
#include "render/rich_text.h"
#include "render/text_layout.h"

namespace {

// The colour at an index belongs to the character at the same index of the text, as Read appends
// to both together.
struct Characters {
    std::u32string text;
    std::vector<Rgba> colors;
};

// Runs the reader until Next returns false. Markup yields no character of its own, so it leaves no
// entry in the result.
Characters Read(std::string_view newText, bool newRich, Rgba newBase = {1, 1, 1, 1}) {
    Characters run;
    RichTextReader reader(newText, newBase, newRich);
    char32_t codepoint = 0;
    Rgba color;
    while (reader.Next(codepoint, color)) {
        run.text += codepoint;
        run.colors.push_back(color);
    }
    return run;
}

void ExpectColor(const Rgba& newActual, const Rgba& newExpected) {
    EXPECT_NEAR(newActual.r, newExpected.r, 1e-3f);
    EXPECT_NEAR(newActual.g, newExpected.g, 1e-3f);
    EXPECT_NEAR(newActual.b, newExpected.b, 1e-3f);
    EXPECT_NEAR(newActual.a, newExpected.a, 1e-3f);
}

struct TagCase {
    const char* text;
    bool rich;
    const char32_t* visible;
};

// GoogleTest finds this by argument lookup and prints the text when a case fails, instead of the
// raw bytes of the struct.
void PrintTo(const TagCase& newCase, std::ostream* newOut) {
    *newOut << newCase.text;
}

class RichTextTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichTextTags, ShowsOnlyWhatIsNotMarkup) {
    EXPECT_EQ(Read(GetParam().text, GetParam().rich).text, std::u32string(GetParam().visible));
}

// The last four cases fix what happens to doubtful input. Unknown or unfinished tags stay visible,
// as does an opening tag with a bad colour, though its closing tag is still hidden. The byte FF
// can never occur in UTF-8, so it reads as U+FFFD and reading goes on with the exclamation mark.
INSTANTIATE_TEST_SUITE_P(
    Texts, RichTextTags,
    ::testing::Values(TagCase{"<color=#FF0000>+1.5K</color>", true, U"+1.5K"},
                      TagCase{"<b>Level</b> 3", true, U"Level 3"},
                      TagCase{"<color=red>a</color><color=\"blue\">b</color>", true, U"ab"},
                      TagCase{"<color=#FF0000>tags off</color>", false, U"<color=#FF0000>tags off</color>"},
                      TagCase{"1 < 2 and <unknown> stays", true, U"1 < 2 and <unknown> stays"},
                      TagCase{"<color=#GG0000>bad colour</color>", true, U"<color=#GG0000>bad colour"},
                      TagCase{"open <color=#00FF00", true, U"open <color=#00FF00"},
                      TagCase{"caf\xC3\xA9 \xFF!", true, U"caf\u00E9 \uFFFD!"}));

TEST(RichText, TagColoursTintedByTheLabelColourAndNest) {
    const Rgba label{1.0f, 1.0f, 0.5f, 0.25f};  // a label half-way through its fade
    // Alphas multiply: 80 hex is 128 / 255, about 0.502, and times the label's 0.25 that gives
    // 0.1255, within the tolerance of 0.125. The d after the inner closing tag must return to the
    // outer red, not to the label's colour.
    const Characters run = Read("a<color=#FF000080>b<color=#00FF00>c</color>d</color>e", true, label);
    ASSERT_EQ(run.text, U"abcde");
    ExpectColor(run.colors[0], label);
    ExpectColor(run.colors[1], {1, 0, 0, 0.125f});
    ExpectColor(run.colors[2], {0, 1, 0, 0.25f});
    ExpectColor(run.colors[3], {1, 0, 0, 0.125f});
    ExpectColor(run.colors[4], label);
}

TEST(RichText, ParsesColourForms) {
    Rgba color;
    // Each digit of the short form is doubled, so 3 becomes 33 hex, or 51 of 255. A form without
    // alpha is opaque.
    ASSERT_TRUE(ParseColor("#3C8", color));
    ExpectColor(color, {0x33 / 255.0f, 0xCC / 255.0f, 0x88 / 255.0f, 1});
    ASSERT_TRUE(ParseColor("#FFFFFF00", color));
    EXPECT_FLOAT_EQ(color.a, 0.0f);
    ASSERT_TRUE(ParseColor("Yellow", color));
    // Five digits match none of the accepted forms, which have three, six or eight.
    EXPECT_FALSE(ParseColor("#12345", color));
    EXPECT_FALSE(ParseColor("chartreuse", color));
}

class TextLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Font().Create()); }
    static FontAtlas& Font() {
        // Constructed on the first call, which comes from SetUpTestSuite, so Create has run before
        // a test reads a glyph.
        static FontAtlas font;  // baking takes a while: once for the suite
        return font;
    }
    static TextBox Box(float newWidth, bool newWrap) {
        TextBox box;
        box.width = newWidth;
        box.height = 200;
        box.fontSize = 48;
        box.wrap = newWrap;
        box.rich = true;
        return box;
    }
};

TEST_F(TextLayout, GlyphsOutsideTheAtlasDrawAsQuestionMarks) {
    EXPECT_GT(Font().Find(U'A').advance, 0.0f);
    EXPECT_GT(Font().Find(U'A').x1, Font().Find(U'A').x0);
    // Compares addresses: Find must hand back the question mark's own entry, not a lookalike.
    EXPECT_EQ(&Font().Find(U'\u4E2D'), &Font().Find(U'?'));
}

TEST_F(TextLayout, MarkupTakesNoRoomAndKerningTightensPairs) {
    const float plain = MeasureText(Font(), "1.25K", Box(1000, false)).widths[0];
    const float tagged = MeasureText(Font(), "<color=#FFD700>1.25K</color>", Box(1000, false)).widths[0];
    EXPECT_FLOAT_EQ(plain, tagged);
    const float pair = MeasureText(Font(), "AV", Box(1000, false)).widths[0];
    const float apart = Font().Find(U'A').advance + Font().Find(U'V').advance;
    EXPECT_LT(pair, apart);
}

TEST_F(TextLayout, BreaksAtNewlinesAndWrapsAtSpaces) {
    const TextLines lines = MeasureText(Font(), "Level 12\nInfected City", Box(1000, false));
    ASSERT_EQ(lines.count, 2);
    // The newline counts for neither line: 8 and 13 make 21 of the string's 22 characters.
    EXPECT_EQ(lines.characters[0], 8);
    EXPECT_EQ(lines.characters[1], 13);

    const float oneWord = MeasureText(Font(), "Income", Box(1000, false)).widths[0];
    // At one and a half words wide, one word fits but two do not, which gives three lines. Each
    // counts 6 characters, so the space at a break belongs to no line.
    const TextLines wrapped = MeasureText(Font(), "Income Income Income", Box(oneWord * 1.5f, true));
    ASSERT_EQ(wrapped.count, 3);
    for (int i = 0; i < wrapped.count; ++i) {
        EXPECT_EQ(wrapped.characters[i], 6) << "line " << i;
        EXPECT_LE(wrapped.widths[i], oneWord * 1.5f);
    }
    // Without wrapping the same text overflows on one line.
    EXPECT_EQ(MeasureText(Font(), "Income Income Income", Box(oneWord * 1.5f, false)).count, 1);
}

TEST_F(TextLayout, SizeScalesTheWidth) {
    TextBox small = Box(1000, false), large = Box(1000, false);
    large.fontSize = 96;
    EXPECT_NEAR(MeasureText(Font(), "Zombie", large).widths[0],
                2 * MeasureText(Font(), "Zombie", small).widths[0], 1e-3f);
}

}  // namespace
