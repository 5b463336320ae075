/*
 * Breaks text into lines and places a textured quad for each glyph that has an area. MeasureText
 * walks the characters and records a count and a width per line; DrawText then reads the same text
 * again with a fresh reader and trusts those counts to know where lines end. Both must therefore
 * use the same text and box, and agree that a break uses up exactly one character.
 */
#include "render/text_layout.h"

#include <algorithm>

namespace {

// A break drops the character it happens at (a newline, or the space a wrap breaks on).
struct LineBuilder {
    TextLines lines;
    int characters = 0;
    float width = 0;
    char32_t previous = 0;

    void Close(int newCharacters, float newWidth) {
        // Lines beyond the 32nd are dropped, and DrawText stops after the last one kept.
        if (lines.count == TextLines::MaxLines) return;
        lines.characters[lines.count] = newCharacters;
        lines.widths[lines.count] = newWidth;
        lines.widest = std::max(lines.widest, newWidth);
        ++lines.count;
    }
};

}  // namespace

TextLines MeasureText(const FontAtlas& newFont, std::string_view newText, const TextBox& newBox) {
    const float scale = newBox.fontSize / FontAtlas::BaseSize;
    LineBuilder builder;
    int lastSpace = -1;      // characters in the line before its last space
    float widthAtSpace = 0;  // line width before that space
    float advanceAtSpace = 0;
    RichTextReader reader(newText, newBox.color, newBox.rich);
    char32_t codepoint = 0;
    Rgba color;
    while (reader.Next(codepoint, color)) {
        if (codepoint == U'\n') {
            builder.Close(builder.characters, builder.width);
            builder.characters = 0;
            builder.width = 0;
            builder.previous = 0;
            lastSpace = -1;
            continue;
        }
        const float advance =
            (newFont.Find(codepoint).advance + newFont.Kerning(builder.previous, codepoint)) * scale;
        if (codepoint == U' ') {
            lastSpace = builder.characters;
            widthAtSpace = builder.width;
            advanceAtSpace = builder.width + advance;
        }
        // Needs a space after at least one character, so a break never leaves an empty line and a
        // word wider than the box runs over its edge. Spaces themselves may hang past the edge.
        if (newBox.wrap && lastSpace > 0 && codepoint != U' ' && builder.width + advance > newBox.width) {
            builder.Close(lastSpace, widthAtSpace);
            // What follows the space moves to the new line. With advances of 10 and a box 45 wide,
            // "ab cd" breaks at the d: the line closes with 2 characters and width 20, and 4 - 2 -
            // 1 = 1 character of width 40 - 30 = 10 is carried over.
            const int carried = builder.characters - lastSpace - 1;
            const float carriedWidth = builder.width - advanceAtSpace;
            builder.characters = carried;
            builder.width = carriedWidth;
            lastSpace = -1;
        }
        builder.characters += 1;
        builder.width += advance;
        builder.previous = codepoint;
    }
    // Runs even when nothing is pending, so empty text measures as one line of width 0 and a final
    // newline adds an empty line.
    builder.Close(builder.characters, builder.width);
    return builder.lines;
}

void DrawText(QuadBatch& newBatch, const FontAtlas& newFont, std::string_view newText,
              const TextBox& newBox) {
    const TextLines lines = MeasureText(newFont, newText, newBox);
    const float scale = newBox.fontSize / FontAtlas::BaseSize;
    const float lineHeight = newFont.LineHeight() * scale;
    const float blockHeight = lineHeight * float(lines.count);
    // Top alignment keeps 0. A block taller than the box gets a negative offset when centred: 120
    // in 100 starts at -10 and spills over equally on both sides.
    float top = 0;
    if (newBox.alignY == 0) top += (newBox.height - blockHeight) * 0.5f;
    if (newBox.alignY > 0) top += newBox.height - blockHeight;
    const QuadMode mode = newBox.outline ? QuadMode::OutlinedText : QuadMode::Text;

    RichTextReader reader(newText, newBox.color, newBox.rich);
    char32_t codepoint = 0;
    Rgba color;
    for (int line = 0; line < lines.count; ++line) {
        float penX = 0;
        if (newBox.alignX == 0) penX += (newBox.width - lines.widths[line]) * 0.5f;
        if (newBox.alignX > 0) penX += newBox.width - lines.widths[line];
        const float baseline = top + lineHeight * float(line) + newFont.Ascent() * scale;
        char32_t previous = 0;
        // The count is tested before Next; the other way round, the loop would swallow the
        // character that belongs to the break.
        for (int i = 0; i < lines.characters[line] && reader.Next(codepoint, color); ++i) {
            penX += newFont.Kerning(previous, codepoint) * scale;
            const Glyph& glyph = newFont.Find(codepoint);
            // A glyph without width adds no quad but still moves the pen.
            if (glyph.x1 > glyph.x0) {
                const float x0 = penX + glyph.x0 * scale, x1 = penX + glyph.x1 * scale;
                const float y0 = baseline + glyph.y0 * scale, y1 = baseline + glyph.y1 * scale;
                const auto place = [&](float newX, float newY, float(&newOut)[3]) {
                    newOut[0] = newBox.originX + newBox.axisXx * newX + newBox.axisYx * newY;
                    newOut[1] = newBox.originY + newBox.axisXy * newX + newBox.axisYy * newY;
                    newOut[2] = 0;
                };
                float corners[4][3];
                place(x0, y0, corners[0]);
                place(x1, y0, corners[1]);
                place(x1, y1, corners[2]);
                place(x0, y1, corners[3]);
                // Glyph coordinates are relative to the atlas and are moved into its slot: u 0.5
                // with `u0` 0.25 and `uScale` 0.5 gives 0.5.
                newBatch.AddQuad(corners, newBox.u0 + glyph.u0 * newBox.uScale,
                                 newBox.v0 + glyph.v0 * newBox.vScale, newBox.u0 + glyph.u1 * newBox.uScale,
                                 newBox.v0 + glyph.v1 * newBox.vScale, color, mode);
            }
            penX += glyph.advance * scale;
            previous = codepoint;
        }
        // Skip the character the break dropped (newline or wrapping space).
        if (line + 1 < lines.count) reader.Next(codepoint, color);
    }
}
