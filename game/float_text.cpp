#include "game/float_text.h"

#include <algorithm>
#include <cstdio>

std::string FloatText(float newValue) {
    // "%.7g" is general format with seven significant digits (what to_chars would give; the web build's C++
    // library has no floating-point to_chars). The program never sets a locale, and the replace keeps the
    // point a point even if one did.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(newValue));
    std::string text(buffer, length > 0 ? static_cast<size_t>(length) : 0);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}
