#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// An RGBA image made by code: 8 bits per channel, rows from the top, width * height * 4 bytes.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    /// Linear filtering (false: nearest, for pixel art).
    bool smooth = true;
};
