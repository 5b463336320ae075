#include "render/texture_cache.h"

#include <algorithm>

#include "render/texture.h"

namespace {

// Pixels of each picture's edge repeated around it, so filtering and the first mip levels never mix
// neighbours; the mip chain stops where that margin would be less than a texel.
constexpr int Margin = 4;
constexpr int MipLevels = 2;

// A copy of the picture with its edge pixels repeated Margin times around it.
std::vector<std::uint8_t> WithMargin(int newWidth, int newHeight, const std::uint8_t* newRgba) {
    const int width = newWidth + 2 * Margin, height = newHeight + 2 * Margin;
    std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const int fromY = std::clamp(y - Margin, 0, newHeight - 1);
        for (int x = 0; x < width; ++x) {
            const int fromX = std::clamp(x - Margin, 0, newWidth - 1);
            const std::uint8_t* from =
                newRgba + (std::size_t(fromY) * std::size_t(newWidth) + std::size_t(fromX)) * 4;
            std::copy(from, from + 4, &out[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]);
        }
    }
    return out;
}

GLuint CreatePage() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexStorage2D(GL_TEXTURE_2D, MipLevels + 1, GL_RGBA8, TextureCache::PageSize, TextureCache::PageSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, MipLevels);
    return id;
}

}  // namespace

TextureCache::~TextureCache() {
    Destroy();
}

void TextureCache::Create(int newGlyphSize, const std::uint8_t* newGlyphPixels) {
    pages.push_back({CreatePage(), 0, 0, 0});
    std::vector<std::uint8_t> rgba(std::size_t(newGlyphSize) * std::size_t(newGlyphSize) * 4);
    for (std::size_t i = 0; i < std::size_t(newGlyphSize) * std::size_t(newGlyphSize); ++i)
        std::fill_n(&rgba[i * 4], 4, newGlyphPixels[i]);
    glyphs = Place(newGlyphSize, newGlyphSize, rgba.data());
    const std::vector<std::uint8_t> block(8 * 8 * 4, 255);
    white = Place(8, 8, block.data());
    // Sample the middle of the white block only.
    white.u0 += white.uScale * 0.25f;
    white.v0 += white.vScale * 0.25f;
    white.uScale *= 0.5f;
    white.vScale *= 0.5f;
}

void TextureCache::UpdateGlyphs(int newGlyphSize, const std::uint8_t* newGlyphPixels, int newTop,
                                int newBottom) {
    newTop = std::max(newTop, 0);
    newBottom = std::min(newBottom, newGlyphSize);
    if (pages.empty() || newTop >= newBottom) return;
    const std::size_t first = std::size_t(newTop) * std::size_t(newGlyphSize);
    const std::size_t count = std::size_t(newBottom - newTop) * std::size_t(newGlyphSize);
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) std::fill_n(&rgba[i * 4], 4, newGlyphPixels[first + i]);
    // The atlas's own pixels start Margin texels into its slot (see PlaceOn).
    const int x = int(glyphs.u0 * PageSize + 0.5f), y = int(glyphs.v0 * PageSize + 0.5f) + newTop;
    glBindTexture(GL_TEXTURE_2D, glyphs.page);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, newGlyphSize, newBottom - newTop, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
}

void TextureCache::Destroy() {
    for (auto& [key, entry] : entries)
        if (entry.ownPage) glDeleteTextures(1, &entry.slot.page);
    entries.clear();
    for (Page& page : pages) glDeleteTextures(1, &page.id);
    pages.clear();
}

TextureSlot TextureCache::Get(const std::shared_ptr<Texture>& newTexture) {
    if (!newTexture) return white;
    auto found = entries.find(newTexture.get());
    // Same address but another texture: the old one died and its memory was reused. Its atlas space is
    // not reclaimed; the game makes its textures once, so this stays rare.
    if (found != entries.end() && found->second.source.lock() == newTexture) return found->second.slot;
    if (found != entries.end()) {
        if (found->second.ownPage) glDeleteTextures(1, &found->second.slot.page);
        entries.erase(found);
    }
    const Texture& texture = *newTexture;
    const auto needed = std::size_t(texture.width) * std::size_t(texture.height) * 4;
    if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() != needed) return white;
    Entry entry{newTexture, {}, false};
    const bool fits = texture.width + 2 * Margin <= PageSize && texture.height + 2 * Margin <= PageSize;
    if (fits && texture.smooth) {
        entry.slot = Place(texture.width, texture.height, texture.pixels.data());
    } else {
        entry.ownPage = true;
        entry.slot.page = CreateTexture(texture.width, texture.height, 4, texture.pixels.data());
        if (!texture.smooth) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
    }
    entries.emplace(newTexture.get(), entry);
    return entry.slot;
}

TextureSlot TextureCache::Place(int newWidth, int newHeight, const std::uint8_t* newRgba) {
    TextureSlot slot;
    for (Page& page : pages)
        if (PlaceOn(page, newWidth, newHeight, newRgba, slot)) return slot;
    pages.push_back({CreatePage(), 0, 0, 0});
    PlaceOn(pages.back(), newWidth, newHeight, newRgba, slot);
    return slot;
}

// Shelf packing: pictures left to right, a new row when the current one is full.
bool TextureCache::PlaceOn(Page& newPage, int newWidth, int newHeight, const std::uint8_t* newRgba,
                           TextureSlot& newSlot) {
    const int width = newWidth + 2 * Margin, height = newHeight + 2 * Margin;
    // Rows start at multiples of 4 texels, so the margin survives into the smaller mip levels.
    const auto align = [](int newValue) { return (newValue + 3) & ~3; };
    if (newPage.penX + width > PageSize) {
        newPage.penX = 0;
        newPage.penY = align(newPage.penY + newPage.rowHeight);
        newPage.rowHeight = 0;
    }
    if (newPage.penY + height > PageSize || width > PageSize) return false;
    const std::vector<std::uint8_t> padded = WithMargin(newWidth, newHeight, newRgba);
    glBindTexture(GL_TEXTURE_2D, newPage.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, newPage.penX, newPage.penY, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    newSlot.page = newPage.id;
    newSlot.u0 = float(newPage.penX + Margin) / PageSize;
    newSlot.v0 = float(newPage.penY + Margin) / PageSize;
    newSlot.uScale = float(newWidth) / PageSize;
    newSlot.vScale = float(newHeight) / PageSize;
    newPage.penX = align(newPage.penX + width);
    newPage.rowHeight = std::max(newPage.rowHeight, height);
    return true;
}
