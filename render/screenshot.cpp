/*
 * Reads the current framebuffer into RGBA bytes, top row first, and saves such a picture as a PNG.
 * What ReadFramebuffer returns fits WritePng when both get the same width and height.
 */
#include "render/screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "render/gles.h"

std::vector<std::uint8_t> ReadFramebuffer(int newWidth, int newHeight) {
    const auto row = std::size_t(newWidth) * 4;
    std::vector<std::uint8_t> pixels(row * std::size_t(newHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, newWidth, newHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<std::uint8_t> swap(row);
    // OpenGL delivers the bottom row first, so rows swap in pairs. At height 5, rows 0 and 4 and
    // rows 1 and 3 change places; the middle one stays.
    for (int y = 0; y < newHeight / 2; ++y) {
        std::uint8_t* top = &pixels[std::size_t(y) * row];
        std::uint8_t* bottom = &pixels[std::size_t(newHeight - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    // The window's alpha channel is not part of the picture.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool WritePng(const std::string& newPath, int newWidth, int newHeight,
              const std::vector<std::uint8_t>& newPixels, std::string& newError) {
    // The encoder trusts the given size, so a buffer of any other length is refused; 2 x 2 pixels
    // need exactly 16 bytes.
    if (newWidth <= 0 || newHeight <= 0 ||
        newPixels.size() != std::size_t(newWidth) * std::size_t(newHeight) * 4) {
        newError = "no picture to write";
        return false;
    }
    if (!stbi_write_png(newPath.c_str(), newWidth, newHeight, 4, newPixels.data(), newWidth * 4)) {
        newError = "cannot write " + newPath;
        return false;
    }
    return true;
}
