/*
 * Turns marked-up UTF-8 text into code points, each with its colour. At a '<' in rich text, Next
 * lets ReadTag try to consume a tag and update the colour stack; otherwise DecodeUtf8 takes one
 * character. Both move the shared position `at` forward whenever they consume something, so the
 * loop in Next ends. The reader holds only a view, so the text must outlive it.
 */
#include "render/rich_text.h"

#include <array>
#include <utility>

namespace {

int HexDigit(char newChar) {
    if (newChar >= '0' && newChar <= '9') return newChar - '0';
    if (newChar >= 'a' && newChar <= 'f') return newChar - 'a' + 10;
    if (newChar >= 'A' && newChar <= 'F') return newChar - 'A' + 10;
    return -1;
}

bool ParseHex(std::string_view newDigits, Rgba& newColor) {
    const std::size_t n = newDigits.size();
    // The '#' is already gone here. Other lengths are refused, four digits included.
    if (n != 3 && n != 6 && n != 8) return false;
    // Alpha stays 1 unless eight digits supply it.
    std::array<float, 4> parts{1, 1, 1, 1};
    for (std::size_t i = 0; i < (n == 3 ? 3u : n / 2); ++i) {
        int value = 0;
        if (n == 3) {
            const int digit = HexDigit(newDigits[i]);
            if (digit < 0) return false;
            // Multiplying by 17 doubles the digit: 8 becomes 136, the same as 88 in hex, and F
            // becomes 255.
            value = digit * 17;
        } else {
            const int high = HexDigit(newDigits[2 * i]), low = HexDigit(newDigits[2 * i + 1]);
            if (high < 0 || low < 0) return false;
            value = high * 16 + low;
        }
        parts[i] = float(value) / 255.0f;
    }
    // Written only once all digits are valid, so a failure leaves the caller's colour as it was.
    newColor = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view newLeft, std::string_view newRight) {
    if (newLeft.size() != newRight.size()) return false;
    for (std::size_t i = 0; i < newLeft.size(); ++i) {
        char a = newLeft[i], b = newRight[i];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

}  // namespace

bool ParseColor(std::string_view newText, Rgba& newColor) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (newText.size() >= 2 && newText.front() == '"' && newText.back() == '"')
        newText = newText.substr(1, newText.size() - 2);
    if (!newText.empty() && newText.front() == '#') return ParseHex(newText.substr(1), newColor);
    static constexpr std::pair<std::string_view, Rgba> names[] = {
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
    };
    for (const auto& [name, color] : names) {
        if (EqualsIgnoringCase(newText, name)) {
            newColor = color;
            return true;
        }
    }
    return false;
}

RichTextReader::RichTextReader(std::string_view newText, Rgba newBase, bool newRich)
    : text(newText), base(newBase), rich(newRich) {}

bool RichTextReader::Next(char32_t& newCodepoint, Rgba& newColor) {
    while (at < text.size()) {
        // When ReadTag refuses, the '<' is decoded as an ordinary character and the rest of the
        // would-be tag follows it.
        if (rich && text[at] == '<' && ReadTag()) continue;
        newCodepoint = DecodeUtf8();
        if (depth == 0) {
            newColor = base;
        } else {
            const Rgba& tag = stack[depth - 1];
            // Only the innermost tag counts; outer tag colours are not multiplied in. Tag alpha 1
            // under label alpha 0.5 gives 0.5.
            newColor = {tag.r * base.r, tag.g * base.g, tag.b * base.b, tag.a * base.a};
        }
        return true;
    }
    return false;
}

// Consumes a known tag at `at` and applies it; leaves `at` alone and returns false for anything else.
bool RichTextReader::ReadTag() {
    // Takes the nearest '>'. In "<<b>" the first try sees the unknown tag "<b" and shows a '<';
    // the second then consumes "<b>".
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = text.substr(at + 1, close - at - 1);
    static constexpr std::string_view dropped[] = {"b", "/b", "i", "/i", "u", "/u", "s", "/s"};
    bool known = false;
    for (std::string_view name : dropped) known = known || EqualsIgnoringCase(tag, name);
    if (EqualsIgnoringCase(tag, "/color")) {
        // A closing tag without an open colour changes nothing but is still swallowed.
        if (depth > 0) --depth;
        known = true;
    } else if (tag.size() > 6 && EqualsIgnoringCase(tag.substr(0, 6), "color=")) {
        Rgba color;
        // Leaves before the stack or `at` has changed, so a tag with an unknown colour is shown as
        // written.
        if (!ParseColor(tag.substr(6), color)) return false;
        // At eight open colours a further one replaces the top, which keeps the write inside the
        // array.
        if (depth < MaxDepth)
            stack[depth++] = color;
        else
            stack[MaxDepth - 1] = color;
        known = true;
    }
    if (known) at = close + 1;
    return known;
}

// Malformed bytes come out as U+FFFD one byte at a time, so broken text still advances.
char32_t RichTextReader::DecodeUtf8() {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 1;
    char32_t value = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        value = lead & 0x07u;
    } else if (lead >= 0xE0) {
        // Leads from 0xF8 up also land here; length 1 marks them for the rejection below.
        length = lead < 0xF0 ? 3 : 1;
        value = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        ++at;
        return 0xFFFD;
    }
    if (length == 1 && lead >= 0x80) {
        ++at;
        return 0xFFFD;
    }
    // Checked before the following bytes are read, so a sequence cut off by the end of the text is
    // not read past it.
    if (at + std::size_t(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + std::size_t(i));
        // Only the lead byte is skipped, so 0xC3 followed by 'A' gives U+FFFD and then 'A'.
        if ((next & 0xC0u) != 0x80u) {
            ++at;
            return 0xFFFD;
        }
        // Each following byte adds six bits: E2 82 AC goes from 2 to 130 to 8364, which is U+20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    at += std::size_t(length);
    return value;
}
