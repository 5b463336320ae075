#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Reads the current framebuffer (origin bottom left, as GL stores it) into top-down RGBA rows.
std::vector<std::uint8_t> ReadFramebuffer(int newWidth, int newHeight);

/// Writes top-down RGBA pixels as a PNG file; on failure `newError` says why and false is returned.
bool WritePng(const std::string& newPath, int newWidth, int newHeight,
              const std::vector<std::uint8_t>& newPixels, std::string& newError);
