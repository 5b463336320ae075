#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

/// A picture read back from the screen or a PNG file: top-down RGBA rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The colour at window pixel (x, y), origin top left, components 0..1.
    ColorRGBA At(int newX, int newY) const {
        const std::size_t i = (std::size_t(newY) * std::size_t(width) + std::size_t(newX)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f};
    }
    /// The colour at a screen point of the engine (origin bottom left).
    ColorRGBA AtScreen(float newX, float newY) const { return At(int(newX), height - 1 - int(newY)); }
};

/// Largest difference of the red, green and blue components.
inline float ColorDistance(const ColorRGBA& newA, const ColorRGBA& newB) {
    return std::fmax(std::fabs(newA.r - newB.r),
                     std::fmax(std::fabs(newA.g - newB.g), std::fabs(newA.b - newB.b)));
}

/// Share of the pixels of a window rect (origin top left) that differ between two pictures by more than
/// newThreshold.
inline float ChangedShare(const Picture& newA, const Picture& newB, const Rect& newRect, float newThreshold) {
    int changed = 0, total = 0;
    for (int y = int(newRect.y); y < int(newRect.y + newRect.height); ++y)
        for (int x = int(newRect.x); x < int(newRect.x + newRect.width); ++x) {
            if (x < 0 || y < 0 || x >= newA.width || y >= newA.height) continue;
            ++total;
            if (ColorDistance(newA.At(x, y), newB.At(x, y)) > newThreshold) ++changed;
        }
    return total ? float(changed) / float(total) : 0.0f;
}

/// Share of the pixels of a window rect within newThreshold of a colour.
inline float ShareNear(const Picture& newPicture, const Rect& newRect, const ColorRGBA& newColor,
                       float newThreshold) {
    int near = 0, total = 0;
    for (int y = int(newRect.y); y < int(newRect.y + newRect.height); ++y)
        for (int x = int(newRect.x); x < int(newRect.x + newRect.width); ++x) {
            if (x < 0 || y < 0 || x >= newPicture.width || y >= newPicture.height) continue;
            ++total;
            if (ColorDistance(newPicture.At(x, y), newColor) <= newThreshold) ++near;
        }
    return total ? float(near) / float(total) : 0.0f;
}
