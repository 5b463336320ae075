#pragma once

#include <memory>
#include <unordered_map>

#include "platform/mesh.h"
#include "render/gles.h"

/// A mesh's vertex and index buffers on the GPU, in a vertex array that the instanced mesh draw extends
/// with per-instance attributes.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    std::uint32_t version = 0;
    std::weak_ptr<Mesh> source;
    // Bounding sphere in the mesh's own space, for skipping meshes outside the view.
    float centre[3] = {0, 0, 0};
    float radius = 0;
};

/// Uploads meshes on first use and again when their `version` changes.
class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    void Destroy();
    /// The GPU copy of newMesh, or nullptr for a mesh with nothing to draw.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& newMesh);
    /// Drops copies of meshes that no longer exist (call now and then, not every frame).
    void Prune();

private:
    static void Upload(const Mesh& newMesh, GpuMesh& newGpu);
    static void Release(GpuMesh& newGpu);

    std::unordered_map<const Mesh*, GpuMesh> entries;
};
