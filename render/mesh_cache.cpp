/*
 * Keeps one GPU copy for each mesh, found by the mesh's address. Get uploads a mesh on first use
 * and again when its version changes, Prune frees the copies whose mesh is gone, and Destroy frees
 * them all. An entry holds its mesh only weakly, so the cache does not keep meshes alive. All of
 * this, the destructor included, needs the GL context to be current.
 */
#include "render/mesh_cache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Interleaved: position, normal, colour.
struct MeshVertex {
    // Ten floats, 40 bytes, with the parts at offsets 0, 12 and 24. Upload fills this by position,
    // so a new field must be added there and to the attribute setup too.
    float px, py, pz;
    float nx, ny, nz;
    float r, g, b, a;
};

}  // namespace

MeshCache::~MeshCache() {
    Destroy();
}

void MeshCache::Destroy() {
    for (auto& [key, gpu] : entries) Release(gpu);
    // Nothing stale is left behind: a later Get simply uploads again.
    entries.clear();
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& newMesh) {
    if (!newMesh || newMesh->indices.empty() || newMesh->positions.empty()) return nullptr;
    auto [found, added] = entries.try_emplace(newMesh.get());
    GpuMesh& gpu = found->second;
    // An address can be reused by a new mesh after the old one died. The expired pointer then
    // locks to null, which differs from newMesh, and forces an upload.
    if (!added && gpu.source.lock() == newMesh && gpu.version == newMesh->version) return &gpu;
    Upload(*newMesh, gpu);
    gpu.source = newMesh;
    gpu.version = newMesh->version;
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

void MeshCache::Prune() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            // erase returns the next entry, so the iterator moves on only in the other branch.
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Upload(const Mesh& newMesh, GpuMesh& newGpu) {
    const std::size_t count = newMesh.positions.size();
    std::vector<MeshVertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 p = newMesh.positions[i];
        // Missing normals point up and missing colours are white, so short or empty lists are
        // never read past their end.
        const Vec3 n = i < newMesh.normals.size() ? newMesh.normals[i] : Vec3::Up();
        const ColorRGBA c = i < newMesh.colors.size() ? newMesh.colors[i] : ColorRGBA::White();
        vertices[i] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
    }
    // Indices past the vertex list would read outside the buffer: such triangles are dropped.
    std::vector<std::uint32_t> indices;
    indices.reserve(newMesh.indices.size());
    // Written as t + 2 < size, since size - 2 would wrap around for a tiny list. One or two
    // leftover indices are ignored: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < newMesh.indices.size(); t += 3) {
        const std::uint32_t a = newMesh.indices[t], b = newMesh.indices[t + 1], c = newMesh.indices[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        indices.insert(indices.end(), {a, b, c});
    }
    // A changed mesh keeps its GL names; glBufferData below replaces the contents, whatever the
    // new size.
    if (!newGpu.vertexArray) {
        glGenVertexArrays(1, &newGpu.vertexArray);
        glGenBuffers(1, &newGpu.vertexBuffer);
        glGenBuffers(1, &newGpu.indexBuffer);
    }
    // Bound first, because the index buffer binding and the attribute layout are recorded in the
    // bound vertex array.
    glBindVertexArray(newGpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, newGpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, newGpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(MeshVertex));
    // Locations 0, 1 and 2 are position, normal and colour; a shader drawing these meshes must
    // declare its inputs to match.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
    // Unbound so that a later index buffer binding does not change this mesh's vertex array.
    glBindVertexArray(0);
    // Counts the indices kept, not those of the source mesh, so a draw stays inside the uploaded
    // buffer.
    newGpu.indexCount = GLsizei(indices.size());
    // The box's centre and the farthest vertex from it: a sphere that holds the whole mesh.
    Vec3 low = newMesh.positions[0], high = newMesh.positions[0];
    for (const Vec3& p : newMesh.positions) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const Vec3 centre = (low + high) * 0.5f;
    float radius = 0;
    // Corners (0, 0, 0) and (2, 0, 0) give centre (1, 0, 0) and radius 1. Vertices that no
    // triangle uses count as well.
    for (const Vec3& p : newMesh.positions) radius = std::max(radius, Vec3::Distance(p, centre));
    newGpu.centre[0] = centre.x;
    newGpu.centre[1] = centre.y;
    newGpu.centre[2] = centre.z;
    newGpu.radius = radius;
    newGpu.indexType = GL_UNSIGNED_INT;
}

void MeshCache::Release(GpuMesh& newGpu) {
    if (newGpu.vertexArray) glDeleteVertexArrays(1, &newGpu.vertexArray);
    if (newGpu.vertexBuffer) glDeleteBuffers(1, &newGpu.vertexBuffer);
    if (newGpu.indexBuffer) glDeleteBuffers(1, &newGpu.indexBuffer);
    // Resets the names to zero along with the source and version, so releasing twice deletes
    // nothing the second time.
    newGpu = GpuMesh{};
}
