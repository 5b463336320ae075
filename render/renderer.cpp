/*
 * Draws a frame by walking the object tree once and handing what it finds to several passes. Draw
 * computes the view, empties the passes' lists and lets Collect fill them, then draws opaque
 * meshes, sky, blended meshes, world quads and finally the interface. Without a main camera only
 * canvases are collected and drawn. Create must succeed before the first Draw, and the quad batch
 * is shared by the world quads and the interface.
 */
#include "render/renderer.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/canvas.h"
#include "platform/line_strip.h"
#include "platform/mesh_renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"

namespace {

// Meshes that died are let go now and then rather than checked every frame.
constexpr long long PruneEveryFrames = 600;
// Glyphs no text has needed yet are baked this many a frame (about 5 ms on a slow phone's CPU, 0.3 ms
// natively) until the atlas is complete, so a text shown later seldom waits for one.
constexpr int IdleGlyphsPerFrame = 1;

}  // namespace

// Destroy does nothing if it already ran. Otherwise it releases GL objects, so the context must
// still be current here.
Renderer::~Renderer() {
    Destroy();
}

bool Renderer::Create(std::string& newError) {
    if (!font.Create()) {
        newError = "the embedded font cannot be read";
        return false;
    }
    if (!quads.Create(stats)) {
        newError = "quad shader: " + quads.Error();
        return false;
    }
    if (!meshPass.Create(stats)) {
        newError = "mesh shader: " + meshPass.Error();
        return false;
    }
    if (!skyPass.Create(stats)) {
        newError = "sky shader: " + skyPass.Error();
        return false;
    }
    // Passes the atlas as it stands now; glyphs baked later reach the texture through UpdateGlyphs
    // in Draw.
    textures.Create(FontAtlas::Size, font.Pixels().data());
    created = true;
    return true;
}

void Renderer::Destroy() {
    if (!created) return;
    textures.Destroy();
    meshes.Destroy();
    quads.Destroy();
    meshPass.Destroy();
    skyPass.Destroy();
    created = false;
}

void Renderer::Draw(World& newWorld, int newWidth, int newHeight) {
    // Assigned in place, because the passes hold the address of this object.
    stats = RenderStats{};
    // Runs first on frame 600, then on 1200. It comes before Collect, so it cannot drop an entry
    // that this frame's mesh items point at.
    if (++frames % PruneEveryFrames == 0) meshes.Prune();
    const float screenWidth = newWorld.ScreenWidth(), screenHeight = newWorld.ScreenHeight();
    const Camera* camera = newWorld.MainCamera();
    hasView = camera != nullptr;
    if (hasView) view = MakeView(*camera, screenWidth, screenHeight);

    glViewport(0, 0, newWidth, newHeight);
    const ColorRGBA background = camera ? camera->backgroundColor : ColorRGBA::Black();
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask; with writing off, the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);

    meshPass.Clear();
    worldQuads.Clear();
    interfacePass.Clear();
    for (const GameObject* root : newWorld.Roots()) Collect(*root, glm::mat4(1.0f));

    if (hasView) {
        const Material* sky = newWorld.Skybox().get();
        const SkyLook look = sky ? ReadSkyLook(*sky) : SkyLook{};
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes too, so something drawn exactly at the far plane still shows over the
        // cleared depth.
        glDepthFunc(GL_LEQUAL);
        meshPass.DrawOpaque(view, sky ? LightingFor(look) : Lighting{});
        // Blended meshes come after the sky, so that they mix with it where nothing opaque lies
        // behind them.
        if (sky) skyPass.Draw(look, view);
        meshPass.DrawBlended();
        // World quads are hidden by nearer opaque meshes but leave no depth themselves.
        glDepthMask(GL_FALSE);
        worldQuads.Draw(quads, textures, view);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_DEPTH_TEST);
    if (!font.Complete()) {
        // The glyphs this frame's texts need come before the idle one, and the changed rows are
        // uploaded before the interface draws with them. Once the atlas is complete the whole
        // block is skipped.
        interfacePass.RequireGlyphs(font);
        font.BakeNext(IdleGlyphsPerFrame);
        int top = 0, bottom = 0;
        if (font.NeedsUpload() && font.TakeChangedRows(top, bottom))
            textures.UpdateGlyphs(FontAtlas::Size, font.Pixels().data(), top, bottom);
    }
    interfacePass.Draw(quads, textures, font, screenWidth, screenHeight);
}

// One walk over the tree: world matrices accumulate on the way down, so no object asks for its parents.
void Renderer::Collect(const GameObject& newObject, const glm::mat4& newParent) {
    // Returning here hides the whole subtree, since children are visited only at the end.
    if (!newObject.ActiveSelf()) return;
    const glm::mat4 world =
        newParent * LocalMatrix(newObject.LocalPosition(), newObject.LocalRotation(), newObject.LocalScale());
    const MeshFilter* filter = nullptr;
    const MeshRenderer* meshRenderer = nullptr;
    for (const auto& component : newObject.Components()) {
        const Component* each = component.get();
        if (const auto* canvas = dynamic_cast<const Canvas*>(each)) {
            // The interface pass walks canvases itself, in screen space.
            interfacePass.AddCanvas(newObject, canvas->sortOrder);
            return;
        }
        // Tested after the canvas check, so that the interface is still collected when there is no
        // camera.
        if (!hasView) continue;
        // Filter and renderer may come in either order, so they are only noted here and paired
        // after the loop.
        if (const auto* found = dynamic_cast<const MeshFilter*>(each)) {
            filter = found;
        } else if (const auto* renderer = dynamic_cast<const MeshRenderer*>(each)) {
            meshRenderer = renderer;
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(each)) {
            if (sprite->enabled) worldQuads.AddSprite(*sprite, world, view);
        } else if (const auto* line = dynamic_cast<const LineStrip*>(each)) {
            if (line->enabled) worldQuads.AddLine(*line, world);
        }
    }
    if (meshRenderer && meshRenderer->enabled && !meshRenderer->materials.empty() &&
        meshRenderer->materials[0]) {
        const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(meshRenderer);
        const GpuMesh* gpu = nullptr;
        // A MeshFilter's mesh takes precedence; a skinned renderer's own mesh is used only without
        // a filter.
        if (filter)
            gpu = meshes.Get(filter->mesh);
        else if (skinned)
            gpu = meshes.Get(skinned->mesh);
        if (gpu) {
            const glm::vec3 centre(world * glm::vec4(gpu->centre[0], gpu->centre[1], gpu->centre[2], 1.0f));
            // The longest axis keeps the sphere around the mesh under uneven scaling: scales 1, 2
            // and 3 turn radius 0.5 into 1.5.
            const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                          glm::length(glm::vec3(world[2]))});
            if (view.SeesSphere(centre, gpu->radius * scale)) {
                // Distance along the viewing direction, not straight to the camera; MeshPass sorts
                // alpha items by it.
                const float depth = glm::dot(centre - view.position, view.forward);
                meshPass.Add(*gpu, *meshRenderer->materials[0], world, depth);
            }
        }
    }
    for (const GameObject* child : newObject.Children()) Collect(*child, world);
}
