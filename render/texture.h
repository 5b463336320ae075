#pragma once

#include <cstdint>

#include "render/gles.h"

/// Uploads pixels as a 2D texture: 4 channels (RGBA) or 1 (red only, for the glyph atlas). Linear filtering
/// with mipmaps, clamped at the edges (sprites are cut from sheets, nothing tiles).
GLuint CreateTexture(int newWidth, int newHeight, int newChannels, const std::uint8_t* newPixels);
