/*
 * Gathers the frame's sprites and line strips and turns them into camera-facing or flat quads for
 * the quad batch. A frame runs Clear, then AddSprite and AddLine, then Draw, which sorts the
 * sprites and sends everything out in blending order. The items hold plain pointers, so the
 * sprites and lines added must stay alive and in place until Draw returns.
 */
#include "render/world_quads.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/line_strip.h"
#include "platform/sprite_renderer.h"

namespace {

constexpr std::size_t Reserved = 1024;

Rgba ToRgba(const ColorRGBA& newColor) {
    return {newColor.r, newColor.g, newColor.b, newColor.a};
}

void Corner(const glm::vec3& newPoint, float (&newOut)[3]) {
    newOut[0] = newPoint.x;
    newOut[1] = newPoint.y;
    newOut[2] = newPoint.z;
}

}  // namespace

// Room is set aside once, and Clear keeps it, so frames of up to 1024 sprites and 256 lines do not
// allocate here.
WorldQuads::WorldQuads() {
    sprites.reserve(Reserved);
    lines.reserve(Reserved / 4);
}

void WorldQuads::Clear() {
    sprites.clear();
    lines.clear();
}

void WorldQuads::AddSprite(const SpriteRenderer& newSprite, const glm::mat4& newWorld, const View& newView) {
    const glm::vec3 centre(newWorld[3]);
    // Depth is measured along the view direction at the object's origin, so Draw must get the same
    // view for the order to hold.
    sprites.push_back({&newSprite, newWorld, glm::dot(centre - newView.position, newView.forward)});
}

void WorldQuads::AddLine(const LineStrip& newLine, const glm::mat4& newWorld) {
    // DrawLine reads points[0] unchecked and needs a second point to make a segment, so shorter
    // strips are dropped here.
    if (newLine.points.size() >= 2) lines.push_back({&newLine, newWorld});
}

void WorldQuads::Draw(QuadBatch& newBatch, TextureCache& newTextures, const View& newView) {
    // Blended sprites go before additive ones, which lets one index split the list, and the far
    // ones go first within each group. Sprites of equal depth may come out in either order.
    std::sort(sprites.begin(), sprites.end(), [](const SpriteItem& a, const SpriteItem& b) {
        if (a.sprite->additive != b.sprite->additive) return !a.sprite->additive;
        return a.depth > b.depth;
    });
    newBatch.Begin(&newView.viewProjection[0][0]);
    newBatch.SetAdditive(false);
    // The index carries on into the last loop, which starts at the first additive sprite.
    std::size_t next = 0;
    for (; next < sprites.size() && !sprites[next].sprite->additive; ++next)
        DrawSprite(newBatch, newTextures, sprites[next], newView);
    // Arcs glow: a wide faint ribbon added under a thin bright core.
    const TextureSlot& white = newTextures.White();
    // DrawLine sets no texture itself, so the white page must be bound before both line passes.
    newBatch.SetTexture(white.page);
    newBatch.SetAdditive(true);
    for (const LineItem& line : lines) DrawLine(newBatch, line, white, newView, 2.2f, 0.3f);
    newBatch.SetAdditive(false);
    for (const LineItem& line : lines) DrawLine(newBatch, line, white, newView, 1.0f, 1.0f);
    newBatch.SetAdditive(true);
    for (; next < sprites.size(); ++next) DrawSprite(newBatch, newTextures, sprites[next], newView);
    // The last additive quads are flushed before the blend mode goes back to normal for the next
    // user of the batch.
    newBatch.Flush();
    newBatch.SetAdditive(false);
}

void WorldQuads::DrawSprite(QuadBatch& newBatch, TextureCache& newTextures, const SpriteItem& newItem,
                            const View& newView) const {
    const SpriteRenderer& renderer = *newItem.sprite;
    const Sprite* sprite = renderer.sprite.get();
    // Without a usable texture the quad shows the white block, which leaves the sprite's plain
    // colour.
    TextureSlot slot = newTextures.White();
    float u0 = slot.u0, v0 = slot.v0, u1 = slot.u0 + slot.uScale, v1 = slot.v0 + slot.vScale;
    if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
        slot = newTextures.Get(sprite->texture);
        const float w = float(sprite->texture->width), h = float(sprite->texture->height);
        // The pixel rectangle becomes a fraction of the texture, then of its slot: x = 32 in a
        // texture 128 wide is 0.25, and with u0 = 0.5 and uScale = 0.0625 that gives 0.515625.
        u0 = slot.u0 + sprite->rect.x / w * slot.uScale;
        v0 = slot.v0 + sprite->rect.y / h * slot.vScale;
        u1 = slot.u0 + (sprite->rect.x + sprite->rect.width) / w * slot.uScale;
        v1 = slot.v0 + (sprite->rect.y + sprite->rect.height) / h * slot.vScale;
    }
    const glm::mat4& world = newItem.world;
    const float halfWidth = renderer.size.x * 0.5f, halfHeight = renderer.size.y * 0.5f;
    float corners[4][3];
    if (renderer.billboard) {
        const glm::vec3 centre(world[3]);
        // A billboard takes only position and scale from its matrix. The column length is the
        // scale without its sign, so a negative scale does not mirror it.
        const glm::vec3 right = newView.right * halfWidth * glm::length(glm::vec3(world[0]));
        const glm::vec3 up = newView.up * halfHeight * glm::length(glm::vec3(world[1]));
        Corner(centre - right + up, corners[0]);
        Corner(centre + right + up, corners[1]);
        Corner(centre + right - up, corners[2]);
        Corner(centre - right - up, corners[3]);
    } else {
        // Corners run top left, top right, bottom right, bottom left, the same as in the billboard
        // branch, to match u0, v0 at the top left.
        Corner(glm::vec3(world * glm::vec4(-halfWidth, halfHeight, 0, 1)), corners[0]);
        Corner(glm::vec3(world * glm::vec4(halfWidth, halfHeight, 0, 1)), corners[1]);
        Corner(glm::vec3(world * glm::vec4(halfWidth, -halfHeight, 0, 1)), corners[2]);
        Corner(glm::vec3(world * glm::vec4(-halfWidth, -halfHeight, 0, 1)), corners[3]);
    }
    newBatch.SetTexture(slot.page);
    newBatch.AddQuad(corners, u0, v0, u1, v1, ToRgba(renderer.color));
}

void WorldQuads::DrawLine(QuadBatch& newBatch, const LineItem& newItem, const TextureSlot& newWhite,
                          const View& newView, float newWidthFactor, float newAlpha) {
    const LineStrip& line = *newItem.line;
    Rgba color = ToRgba(line.color);
    color.a *= newAlpha;
    const float half = line.width * 0.5f * newWidthFactor;
    const auto place = [&](const Vec3& newPoint) {
        const glm::vec4 point(newPoint.x, newPoint.y, newPoint.z, 1.0f);
        return line.useWorldSpace ? glm::vec3(point) : glm::vec3(newItem.world * point);
    };
    glm::vec3 from = place(line.points[0]);
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        const glm::vec3 to = place(line.points[i]);
        const glm::vec3 along = to - from;
        // The cross product is at right angles to both the segment and the direction to the eye,
        // which turns the ribbon's flat side to the camera.
        const glm::vec3 across = glm::cross(along, newView.position - from);
        const float length = glm::length(across);
        // A segment of no length, or one pointing straight at the eye, has no sideways direction;
        // skipping it avoids a division by zero.
        if (length > 1e-6f) {
            const glm::vec3 side = across * (half / length);
            float corners[4][3];
            Corner(from + side, corners[0]);
            Corner(to + side, corners[1]);
            Corner(to - side, corners[2]);
            Corner(from - side, corners[3]);
            newBatch.AddQuad(corners, newWhite.u0, newWhite.v0, newWhite.u0 + newWhite.uScale,
                             newWhite.v0 + newWhite.vScale, color);
        }
        // Moves on even after a skipped segment, so the next one starts at its own first point.
        from = to;
    }
}
