#pragma once

#include <cstddef>
#include <string_view>

/// A colour as the renderer submits it (straight alpha, components 0..1; alpha may leave the range).
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

/// Walks UTF-8 text one visible character at a time, with the colour it is drawn in.
/// Rich text understands `<color=#RRGGBB>`, `<color=#RRGGBBAA>`, `<color=name>` (also quoted) and
/// `</color>` (nested up to eight deep), and drops `<b>`, `<i>`, `<u>`, `<s>` and their closing tags. The
/// label's colour tints the whole: a tagged character is tag colour times label colour, so a fading label
/// fades its tagged parts too.
/// Anything else in angle brackets is shown as written, as is every tag when rich text is off.
class RichTextReader {
public:
    RichTextReader(std::string_view newText, Rgba newBase, bool newRich);

    /// The next visible character, or false at the end. A newline is returned as '\n'.
    bool Next(char32_t& newCodepoint, Rgba& newColor);

private:
    bool ReadTag();
    char32_t DecodeUtf8();

    std::string_view text;
    std::size_t at = 0;
    Rgba base;
    bool rich;
    static constexpr int MaxDepth = 8;
    Rgba stack[MaxDepth];
    int depth = 0;  // stack[depth - 1] is the current tag colour
};

/// Parses "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, orange,
/// purple, cyan, magenta, grey/gray, lightblue); false when it is none of those.
bool ParseColor(std::string_view newText, Rgba& newColor);
