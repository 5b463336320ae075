#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/math.h"
#include "render/font_atlas.h"
#include "render/quad_batch.h"
#include "render/texture_cache.h"

class GameObject;
class Image;
class Text;

/// The local transform a pressed widget of local rect newRect is drawn with: scaled by newScale about the
/// rect's centre.
glm::mat4 PressedMatrix(const Rect& newRect, float newScale);

/// The interface: every Canvas root drawn over the scene in screen pixels (origin bottom left), roots by
/// `sortOrder` then in order, widgets in hierarchy order (parents under children, later siblings on top).
/// A button that is not interactable tints everything it holds with its `disabledTint`; a pressed one tints
/// it with `pressedTint` and draws it shrunk by `pressedScale` (see PressedMatrix).
class InterfacePass {
public:
    InterfacePass();

    void Clear();
    void AddCanvas(const GameObject& newRoot, int newSortOrder);
    /// Bakes the glyphs of every text the added canvases show (before Draw, while the atlas is unfinished).
    void RequireGlyphs(FontAtlas& newFont) const;
    void Draw(QuadBatch& newBatch, TextureCache& newTextures, const FontAtlas& newFont, float newScreenWidth,
              float newScreenHeight);

private:
    struct CanvasItem {
        const GameObject* root;
        int sortOrder;
        int order;
    };
    static void RequireGlyphsOf(const GameObject& newObject, FontAtlas& newFont);
    void DrawWidget(const GameObject& newObject, const glm::mat4& newParent, ColorRGBA newTint);
    void DrawImage(const Image& newImage, const Rect& newRect, const glm::mat4& newWorld, ColorRGBA newTint);
    void DrawLabel(const Text& newText, const Rect& newRect, const glm::mat4& newWorld, ColorRGBA newTint);

    std::vector<CanvasItem> canvases;
    QuadBatch* batch = nullptr;
    TextureCache* textures = nullptr;
    const FontAtlas* font = nullptr;
};
