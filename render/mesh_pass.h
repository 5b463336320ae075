#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/material.h"
#include "render/mesh_cache.h"
#include "render/shader_program.h"
#include "render/stats.h"
#include "render/view.h"

/// Light of the scene, taken from its sky so that a night arena is darker than a noon one.
struct Lighting {
    glm::vec3 sunDirection{-0.35f, -0.8f, 0.45f};  // the way the light travels
    glm::vec3 sunColor{0.6f, 0.58f, 0.54f};
    glm::vec3 skyAmbient{0.46f, 0.48f, 0.52f};
    glm::vec3 groundAmbient{0.28f, 0.26f, 0.25f};
};

/// Lit meshes drawn instanced: each frame collects one entry per visible mesh renderer, sorts them by mesh
/// and blending, and draws every run of the same mesh with one call.
class MeshPass {
public:
    bool Create(RenderStats& newStats);
    void Destroy();
    const std::string& Error() const { return program.Error(); }

    void Clear();
    void Add(const GpuMesh& newMesh, const Material& newMaterial, const glm::mat4& newModel, float newDepth);
    /// Sorts what was added and draws the opaque meshes (writing depth).
    void DrawOpaque(const View& newView, const Lighting& newLighting);
    /// Then the see-through ones far to near, then the additive ones (after DrawOpaque, same frame).
    void DrawBlended();

private:
    struct Instance {
        float model[16];
        float tint[4];
        float emission[4];  // rgb added; a = how much lighting applies (0 unlit, 1 lit)
    };
    struct Item {
        const GpuMesh* mesh;
        int blend;    // 0 opaque, 1 alpha, 2 additive
        float depth;  // along the view, for sorting see-through items
        Instance instance;
    };
    void DrawRuns(std::size_t newBegin, std::size_t newEnd);
    void Use(const View& newView, const Lighting& newLighting);

    std::size_t opaqueEnd = 0;
    View view;
    Lighting lighting;

    ShaderProgram program;
    RenderStats* stats = nullptr;
    GLuint instanceBuffer = 0;
    std::vector<Item> items;
    std::vector<Instance> instances;
    GLint viewProjection = -1, sunDirection = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1,
          cameraPosition = -1;
};
