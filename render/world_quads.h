#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "render/quad_batch.h"
#include "render/texture_cache.h"
#include "render/view.h"

class SpriteRenderer;
class LineStrip;

/// Sprites, billboards and line strips of the world: quads built on the CPU each frame facing the camera and
/// drawn through the quad batch after the meshes (depth-tested against them, not writing depth).
class WorldQuads {
public:
    WorldQuads();

    void Clear();
    void AddSprite(const SpriteRenderer& newSprite, const glm::mat4& newWorld, const View& newView);
    void AddLine(const LineStrip& newLine, const glm::mat4& newWorld);
    /// See-through sprites far to near, then lines, then additive sprites.
    void Draw(QuadBatch& newBatch, TextureCache& newTextures, const View& newView);

private:
    struct SpriteItem {
        const SpriteRenderer* sprite;
        glm::mat4 world;
        float depth;
    };
    struct LineItem {
        const LineStrip* line;
        glm::mat4 world;
    };
    void DrawSprite(QuadBatch& newBatch, TextureCache& newTextures, const SpriteItem& newItem,
                    const View& newView) const;
    static void DrawLine(QuadBatch& newBatch, const LineItem& newItem, const TextureSlot& newWhite,
                         const View& newView, float newWidthFactor, float newAlpha);

    std::vector<SpriteItem> sprites;
    std::vector<LineItem> lines;
};
