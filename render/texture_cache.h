#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/texture.h"
#include "render/gles.h"

/// Where a texture ended up on the GPU: a page and the part of it that holds the picture.
struct TextureSlot {
    GLuint page = 0;
    float u0 = 0, v0 = 0;          // top left of the picture in the page
    float uScale = 1, vScale = 1;  // the picture's size in the page
};

/// GL textures for the engine's code-made textures. Small textures are packed into shared atlas pages on
/// first use, so sprites of different sheets, the glyphs and the white pixel all draw in one batch; a
/// texture too large for a page, or one that wants nearest filtering, gets a page of its own.
class TextureCache {
public:
    static constexpr int PageSize = 2048;

    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// Creates the first page with a white block (for untextured quads) and the glyph atlas, whose single
    /// channel is spread over red, green, blue and alpha.
    void Create(int newGlyphSize, const std::uint8_t* newGlyphPixels);
    void Destroy();
    /// Uploads rows [newTop, newBottom) of the glyph atlas again (after glyphs were baked into them).
    void UpdateGlyphs(int newGlyphSize, const std::uint8_t* newGlyphPixels, int newTop, int newBottom);

    /// The slot of newTexture (the white block for none, or for an empty or malformed texture).
    TextureSlot Get(const std::shared_ptr<Texture>& newTexture);
    const TextureSlot& White() const { return white; }
    const TextureSlot& Glyphs() const { return glyphs; }

private:
    struct Page {
        GLuint id = 0;
        int penX = 0, penY = 0, rowHeight = 0;
    };
    struct Entry {
        std::weak_ptr<Texture> source;
        TextureSlot slot;
        bool ownPage = false;
    };
    TextureSlot Place(int newWidth, int newHeight, const std::uint8_t* newRgba);
    bool PlaceOn(Page& newPage, int newWidth, int newHeight, const std::uint8_t* newRgba,
                 TextureSlot& newSlot);

    std::vector<Page> pages;
    std::unordered_map<const Texture*, Entry> entries;
    TextureSlot white, glyphs;
};
