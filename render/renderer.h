#pragma once

#include <string>

#include <glm/mat4x4.hpp>

#include "render/font_atlas.h"
#include "render/interface_pass.h"
#include "render/mesh_cache.h"
#include "render/mesh_pass.h"
#include "render/quad_batch.h"
#include "render/sky_pass.h"
#include "render/stats.h"
#include "render/texture_cache.h"
#include "render/world_quads.h"

class GameObject;
class World;

/// Draws a World from its components alone (it knows no game class): the sky, lit meshes, sprites and
/// billboards, line strips, then every interface canvas. Needs a current OpenGL ES 3.0 (or WebGL2) context.
/// In the steady state a frame allocates nothing: every list is reserved once and reused.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Compiles the programs and lays out the font (its glyphs are baked as texts need them); false with a
    /// message when the GL driver refuses.
    bool Create(std::string& newError);
    void Destroy();

    /// Draws one frame into the current framebuffer of newWidth x newHeight pixels. The World's screen size
    /// should be the same (its camera and canvases are laid out for it).
    void Draw(World& newWorld, int newWidth, int newHeight);

    /// What the last Draw cost.
    const RenderStats& Stats() const { return stats; }

private:
    void Collect(const GameObject& newObject, const glm::mat4& newParent);

    RenderStats stats;
    FontAtlas font;
    TextureCache textures;
    MeshCache meshes;
    QuadBatch quads;
    MeshPass meshPass;
    SkyPass skyPass;
    WorldQuads worldQuads;
    InterfacePass interfacePass;
    View view;
    bool hasView = false;
    bool created = false;
    long long frames = 0;
};
