/*
 * Turns trees of interface objects into textured quads in screen pixels. For one picture the calls
 * run Clear, AddCanvas for each root, RequireGlyphs, then Draw, which sorts the roots and walks
 * each tree through DrawWidget, passing the world matrix and tint down. DrawImage and DrawLabel
 * add their quads to the batch whose pointer Draw stored, along with those of the texture cache
 * and font. The roots are held as plain pointers, so they must stay alive until Draw is done or
 * Clear is called.
 */
#include "render/interface_pass.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/widgets.h"
#include "render/text_layout.h"
#include "render/view.h"

namespace {

// Alpha is multiplied too, so a half-transparent tint also fades what it covers.
ColorRGBA Multiply(const ColorRGBA& newA, const ColorRGBA& newB) {
    return {newA.r * newB.r, newA.g * newB.g, newA.b * newB.b, newA.a * newB.a};
}

Rgba ToRgba(const ColorRGBA& newColor) {
    return {newColor.r, newColor.g, newColor.b, newColor.a};
}

// A rectangle of local units with its texture rectangle, clipped on the right at a fill line.
struct Cell {
    float x0, y0, x1, y1;  // local, y up
    // vTop belongs to the y1 edge and vBottom to y0, since local y runs up.
    float u0, vTop, u1, vBottom;
};

// newClipX is in the same local units as the cell, so the cut is made before the world transform
// and turns with a rotated widget.
void AddCell(QuadBatch& newBatch, const glm::mat4& newWorld, Cell newCell, float newClipX, Rgba newColor) {
    // Empty cells and cells wholly past the clip line add nothing. This also keeps the width
    // divided by below above zero.
    if (newCell.x1 <= newCell.x0 || newCell.y1 <= newCell.y0 || newCell.x0 >= newClipX) return;
    if (newCell.x1 > newClipX) {
        // The texture is cut in the same proportion, not squeezed: a cell from 0 to 100 with u
        // from 0.2 to 0.6, clipped at 25, ends at u 0.3. It has to come before x1 is moved, as it
        // needs the full width.
        newCell.u1 =
            newCell.u0 + (newCell.u1 - newCell.u0) * (newClipX - newCell.x0) / (newCell.x1 - newCell.x0);
        newCell.x1 = newClipX;
    }
    const auto place = [&](float newX, float newY, float(&newOut)[3]) {
        const glm::vec4 point = newWorld * glm::vec4(newX, newY, 0.0f, 1.0f);
        newOut[0] = point.x;
        newOut[1] = point.y;
        newOut[2] = 0.0f;
    };
    float corners[4][3];
    // Corners go top left, top right, bottom right, bottom left, matching the order of the texture
    // edges given to AddQuad.
    place(newCell.x0, newCell.y1, corners[0]);
    place(newCell.x1, newCell.y1, corners[1]);
    place(newCell.x1, newCell.y0, corners[2]);
    place(newCell.x0, newCell.y0, corners[3]);
    newBatch.AddQuad(corners, newCell.u0, newCell.vTop, newCell.u1, newCell.vBottom, newColor);
}

}  // namespace

glm::mat4 PressedMatrix(const Rect& newRect, float newScale) {
    // Shrinks about the rect's centre, so a pressed button sinks in place rather than toward its pivot.
    const glm::vec3 centre(newRect.x + newRect.width * 0.5f, newRect.y + newRect.height * 0.5f, 0.0f);
    // The product applies right to left: centre to the origin, scale, then back. With x from 0 to
    // 100 and a scale of 0.9, the edges land on 5 and 95.
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), centre);
    matrix = glm::scale(matrix, glm::vec3(newScale, newScale, 1.0f));
    return glm::translate(matrix, -centre);
}

InterfacePass::InterfacePass() {
    canvases.reserve(16);
}

void InterfacePass::Clear() {
    // The vector keeps its capacity, so refilling the list does not allocate until it outgrows its
    // largest size so far.
    canvases.clear();
}

void InterfacePass::AddCanvas(const GameObject& newRoot, int newSortOrder) {
    // The list's size before the push serves as a running number that records the order of adding.
    canvases.push_back({&newRoot, newSortOrder, int(canvases.size())});
}

void InterfacePass::RequireGlyphs(FontAtlas& newFont) const {
    // Has to run before Draw, which takes the font as const and so cannot bake a missing glyph.
    for (const CanvasItem& canvas : canvases) RequireGlyphsOf(*canvas.root, newFont);
}

// The objects DrawWidget draws: active ones and their children.
void InterfacePass::RequireGlyphsOf(const GameObject& newObject, FontAtlas& newFont) {
    // An inactive object hides its whole subtree. This test must stay the same as the one in
    // DrawWidget, or shown texts could lack their glyphs.
    if (!newObject.ActiveSelf()) return;
    for (const auto& component : newObject.Components()) {
        if (const auto* text = dynamic_cast<const Text*>(component.get())) newFont.Require(text->text);
    }
    for (const GameObject* child : newObject.Children()) RequireGlyphsOf(*child, newFont);
}

void InterfacePass::Draw(QuadBatch& newBatch, TextureCache& newTextures, const FontAtlas& newFont,
                         float newScreenWidth, float newScreenHeight) {
    batch = &newBatch;
    textures = &newTextures;
    font = &newFont;
    // std::sort may swap equal elements, so `order` breaks ties: roots added with sort orders 5,
    // 0, 0 draw as second, third, first.
    std::sort(canvases.begin(), canvases.end(), [](const CanvasItem& a, const CanvasItem& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.order < b.order;
    });
    // Maps pixel (0, 0) to the bottom left corner of the view and (width, height) to the top
    // right.
    const glm::mat4 screen = glm::ortho(0.0f, newScreenWidth, 0.0f, newScreenHeight, -1.0f, 1.0f);
    newBatch.Begin(&screen[0][0]);
    newBatch.SetAdditive(false);
    for (const CanvasItem& canvas : canvases) {
        const GameObject* parent = canvas.root->Parent();
        // A canvas root under another object still draws where its world transform puts it.
        glm::mat4 base(1.0f);
        // Walks from the nearest parent upward, putting each matrix on the left, so the outermost
        // ancestor is applied last. The root's own transform is left to DrawWidget.
        for (const GameObject* up = parent; up; up = up->Parent())
            base = LocalMatrix(up->LocalPosition(), up->LocalRotation(), up->LocalScale()) * base;
        DrawWidget(*canvas.root, base, ColorRGBA::White());
    }
    newBatch.Flush();
}

void InterfacePass::DrawWidget(const GameObject& newObject, const glm::mat4& newParent, ColorRGBA newTint) {
    if (!newObject.ActiveSelf()) return;
    glm::mat4 world =
        newParent * LocalMatrix(newObject.LocalPosition(), newObject.LocalRotation(), newObject.LocalScale());
    const RectTransform* rectTransform = nullptr;
    const Button* button = nullptr;
    // The first RectTransform and the first Button count. They are looked up before anything is
    // drawn, so a button also affects images that were added ahead of it.
    for (const auto& component : newObject.Components()) {
        if (!rectTransform) rectTransform = dynamic_cast<const RectTransform*>(component.get());
        if (!button) button = dynamic_cast<const Button*>(component.get());
    }
    // newTint is this call's own copy: the change reaches this object and its children but not its
    // siblings.
    if (button && !button->interactable) newTint = Multiply(newTint, button->disabledTint);
    const Rect rect = rectTransform ? rectTransform->LocalRect() : Rect{};
    if (button && button->IsPressed()) {
        newTint = Multiply(newTint, button->pressedTint);
        // Multiplied on the right, the shrink happens in the widget's local space, and children
        // inherit it through `world`.
        world = world * PressedMatrix(rect, button->pressedScale);
    }
    // Images and texts draw in the order they were added to the object.
    for (const auto& component : newObject.Components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            DrawImage(*image, rect, world, newTint);
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            DrawLabel(*text, rect, world, newTint);
        }
    }
    for (const GameObject* child : newObject.Children()) DrawWidget(*child, world, newTint);
}

void InterfacePass::DrawImage(const Image& newImage, const Rect& newRect, const glm::mat4& newWorld,
                              ColorRGBA newTint) {
    const Rgba color = ToRgba(Multiply(newImage.color, newTint));
    const float x0 = newRect.x, y0 = newRect.y, x1 = newRect.x + newRect.width,
                y1 = newRect.y + newRect.height;
    // An image that is not filled counts as full, which puts the clip line at its right edge.
    // Otherwise x0 10, width 200 and an amount of 0.25 clip at 60.
    const float fill = newImage.filled ? std::clamp(newImage.fillAmount, 0.0f, 1.0f) : 1.0f;
    const float clipX = x0 + (x1 - x0) * fill;
    if (fill <= 0.0f) return;
    const Sprite* sprite = newImage.sprite.get();
    // Without a usable texture the image becomes a plain rectangle in its colour. The size tests
    // also keep zero out of the divisions by texW and texH below.
    if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) {
        const TextureSlot& white = textures->White();
        batch->SetTexture(white.page);
        AddCell(*batch, newWorld,
                {x0, y0, x1, y1, white.u0, white.v0, white.u0 + white.uScale, white.v0 + white.vScale}, clipX,
                color);
        return;
    }
    const TextureSlot slot = textures->Get(sprite->texture);
    batch->SetTexture(slot.page);
    // Texture pixels to page coordinates.
    const float texW = float(sprite->texture->width) / slot.uScale,
                texH = float(sprite->texture->height) / slot.vScale;
    const Rect& r = sprite->rect;
    // A texture 64 pixels wide in a slot with uScale 0.125 gives texW 512, so a sprite starting at
    // pixel 16 begins 16 / 512 = 0.03125 past the slot's left edge.
    const float u0 = slot.u0 + r.x / texW, u1 = slot.u0 + (r.x + r.width) / texW;
    const float vTop = slot.v0 + r.y / texH, vBottom = slot.v0 + (r.y + r.height) / texH;
    float left = sprite->borderLeft, right = sprite->borderRight;
    float bottom = sprite->borderBottom, top = sprite->borderTop;
    // Borders on one axis alone still take the nine-slice path; the rows or columns of no size are
    // dropped by AddCell.
    if (left + right <= 0.0f && bottom + top <= 0.0f) {
        AddCell(*batch, newWorld, {x0, y0, x1, y1, u0, vTop, u1, vBottom}, clipX, color);
        return;
    }
    // Nine-slice: a texture pixel of border is one local unit, shrunk together when the rect is too small.
    const float shrinkX = left + right > newRect.width ? newRect.width / (left + right) : 1.0f;
    // Borders of 30 and 30 in a height of 40 are scaled by 40 / 60 to 20 each, which leaves
    // nothing for the middle. The sum is divided by only when it exceeds the size.
    const float shrinkY = bottom + top > newRect.height ? newRect.height / (bottom + top) : 1.0f;
    const float xs[4] = {x0, x0 + left * shrinkX, x1 - right * shrinkX, x1};
    const float ys[4] = {y0, y0 + bottom * shrinkY, y1 - top * shrinkY, y1};
    // Texture borders keep their full width even when the drawn ones shrink, so the whole border
    // picture is squeezed rather than cut.
    const float us[4] = {u0, u0 + left / texW, u1 - right / texW, u1};
    const float vs[4] = {vBottom, vBottom - bottom / texH, vTop + top / texH, vTop};  // bottom to top
    // All cells share one clip line, so a partly filled image loses its right border first and the
    // cell on the line is cut.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            AddCell(*batch, newWorld,
                    {xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row + 1],
                     us[column + 1], vs[row]},
                    clipX, color);
}

void InterfacePass::DrawLabel(const Text& newText, const Rect& newRect, const glm::mat4& newWorld,
                              ColorRGBA newTint) {
    if (newText.text.empty()) return;
    TextBox box;
    box.width = newRect.width;
    box.height = newRect.height;
    // The rect's top left corner in screen pixels, as text runs down from there while local y runs
    // up.
    const glm::vec4 origin = newWorld * glm::vec4(newRect.x, newRect.y + newRect.height, 0.0f, 1.0f);
    box.originX = origin.x;
    box.originY = origin.y;
    // The matrix columns are one local unit right and up in screen pixels; the second is negated
    // to point down. At scale 2 without rotation the axes are (2, 0) and (0, -2), so 50 units down
    // is 100 pixels.
    box.axisXx = newWorld[0].x;
    box.axisXy = newWorld[0].y;
    box.axisYx = -newWorld[1].x;
    box.axisYy = -newWorld[1].y;
    box.fontSize = newText.fontSize;
    // Any alignment other than Left or Right is centred.
    box.alignX =
        newText.alignment == TextAlignment::Left ? -1 : (newText.alignment == TextAlignment::Right ? 1 : 0);
    box.alignY = 0;
    box.color = ToRgba(Multiply(newText.color, newTint));
    box.rich = newText.richText;
    box.outline = true;
    const TextureSlot& glyphs = textures->Glyphs();
    // Glyph rectangles run from 0 to 1 over the atlas, which is itself one slot of a page, so the
    // slot's offset and scale go along to place them on the page.
    box.u0 = glyphs.u0;
    box.v0 = glyphs.v0;
    box.uScale = glyphs.uScale;
    box.vScale = glyphs.vScale;
    batch->SetTexture(glyphs.page);
    DrawText(*batch, *font, newText.text, box);
}
