/*
 * Turns the meshes gathered for a frame into instanced draw calls. Add appends items after Clear;
 * DrawOpaque sorts them, uploads all instances in sorted order and draws the opaque front part;
 * DrawBlended draws the rest from the same buffer, using the view and lighting that DrawOpaque
 * stored. The item list must not change between the two draws, because a position in it doubles as
 * an offset into the instance buffer.
 */
#include "render/mesh_pass.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "render/shader_sources.h"

namespace {

constexpr std::size_t ReservedItems = 1024;

}  // namespace

// Keeps the address of newStats, so that object must outlive the pass.
bool MeshPass::Create(RenderStats& newStats) {
    stats = &newStats;
    if (!program.Create(ShaderSources::MeshVertex, ShaderSources::MeshFragment)) return false;
    viewProjection = program.Uniform("uViewProjection");
    sunDirection = program.Uniform("uSunDirection");
    sunColor = program.Uniform("uSunColor");
    skyAmbient = program.Uniform("uSkyAmbient");
    groundAmbient = program.Uniform("uGroundAmbient");
    cameraPosition = program.Uniform("uCameraPosition");
    glGenBuffers(1, &instanceBuffer);
    items.reserve(ReservedItems);
    instances.reserve(ReservedItems);
    return true;
}

void MeshPass::Destroy() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    instanceBuffer = 0;
    program.Destroy();
}

// Clearing keeps the capacity, so later frames refill the list without allocating.
void MeshPass::Clear() {
    items.clear();
}

void MeshPass::Add(const GpuMesh& newMesh, const Material& newMaterial, const glm::mat4& newModel,
                   float newDepth) {
    Item item{};
    // Only the address is kept, so the GpuMesh must stay in place until DrawBlended has run.
    item.mesh = &newMesh;
    item.depth = newDepth;
    std::memcpy(item.instance.model, glm::value_ptr(newModel), sizeof(item.instance.model));
    const ColorRGBA c = newMaterial.color;
    item.instance.tint[0] = c.r;
    item.instance.tint[1] = c.g;
    item.instance.tint[2] = c.b;
    item.instance.tint[3] = c.a;
    const bool emissive = newMaterial.shader == ShaderKind::Emissive;
    const ColorRGBA e = emissive ? newMaterial.emissionColor : ColorRGBA::Black();
    item.instance.emission[0] = e.r;
    item.instance.emission[1] = e.g;
    item.instance.emission[2] = e.b;
    // Only Unlit switches lighting off; an Emissive material stays lit and adds its emission on
    // top.
    item.instance.emission[3] = newMaterial.shader == ShaderKind::Unlit ? 0.0f : 1.0f;
    // Additive wins whatever the alpha. For other shaders alpha 0.5 gives 1 and alpha 1 gives 0;
    // the threshold just below 1 keeps nearly solid colours in the cheaper opaque group.
    if (newMaterial.shader == ShaderKind::Additive)
        item.blend = 2;
    else
        item.blend = c.a < 0.999f ? 1 : 0;
    items.push_back(item);
}

void MeshPass::DrawOpaque(const View& newView, const Lighting& newLighting) {
    view = newView;
    lighting = newLighting;
    // Reset before the early return, so that DrawBlended finds 0 >= 0 on an empty list and draws
    // nothing.
    opaqueEnd = 0;
    if (items.empty()) return;
    // Opaque runs group by mesh; see-through ones go far to near so nearer ones blend over farther ones.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Blend comes first so that each kind forms one contiguous block, which the scans for
        // block ends rely on. Additive items can group by mesh because the order of additions does
        // not show.
        if (a.blend != b.blend) return a.blend < b.blend;
        if (a.blend == 1) return a.depth > b.depth;
        return a.mesh < b.mesh;
    });
    // Copied out to be tightly packed for the GPU; instances[i] belongs to items[i].
    instances.clear();
    for (const Item& item : items) instances.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);

    while (opaqueEnd < items.size() && items[opaqueEnd].blend == 0) ++opaqueEnd;
    if (opaqueEnd == 0) return;
    Use(view, lighting);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(0, opaqueEnd);
    glEnable(GL_BLEND);
    glBindVertexArray(0);
}

void MeshPass::DrawBlended() {
    // Nothing lies beyond the opaque block, or nothing was added at all.
    if (opaqueEnd >= items.size()) return;
    Use(view, lighting);
    glEnable(GL_BLEND);
    // Depth is still tested but not written, so see-through meshes do not cut holes in one
    // another.
    glDepthMask(GL_FALSE);
    std::size_t begin = opaqueEnd;
    // With blends 0 0 1 1 2, opaqueEnd is 2: the first round draws items 2 and 3, the second draws
    // item 4.
    for (int blend = 1; blend < 3; ++blend) {
        std::size_t end = begin;
        while (end < items.size() && items[end].blend == blend) ++end;
        if (end == begin) continue;
        if (blend == 1)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        DrawRuns(begin, end);
        begin = end;
    }
    glDepthMask(GL_TRUE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
}

void MeshPass::Use(const View& newView, const Lighting& newLighting) {
    glUseProgram(program.Id());
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(newView.viewProjection));
    // The shader gets a unit vector whatever length was given; a zero direction cannot be
    // normalised and must not be passed.
    glUniform3fv(sunDirection, 1, glm::value_ptr(glm::normalize(newLighting.sunDirection)));
    glUniform3fv(sunColor, 1, glm::value_ptr(newLighting.sunColor));
    glUniform3fv(skyAmbient, 1, glm::value_ptr(newLighting.skyAmbient));
    glUniform3fv(groundAmbient, 1, glm::value_ptr(newLighting.groundAmbient));
    glUniform3fv(cameraPosition, 1, glm::value_ptr(newView.position));
}

void MeshPass::DrawRuns(std::size_t newBegin, std::size_t newEnd) {
    const auto stride = GLsizei(sizeof(Instance));
    // Only neighbours merge. Alpha items sorted by depth as meshes A, B, A therefore take three
    // calls, where opaque ones would take two.
    for (std::size_t first = newBegin; first < newEnd;) {
        std::size_t last = first + 1;
        while (last < newEnd && items[last].mesh == items[first].mesh) ++last;
        const GpuMesh& mesh = *items[first].mesh;
        glBindVertexArray(mesh.vertexArray);
        // glVertexAttribPointer records the buffer bound at that moment, so this must precede the
        // attribute setup.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // GLES 3.0 has no base instance: the per-instance attributes point at the run's first entry instead.
        const std::size_t base = first * sizeof(Instance);
        // A matrix attribute fills four locations, one per column, here 3 to 6. An Instance is 24
        // floats or 96 bytes, so a run starting at item 2 has base 192 and its second column at
        // 208.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
            glVertexAttribDivisor(3 + column, 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
        glVertexAttribDivisor(7, 1);
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, emission)));
        glVertexAttribDivisor(8, 1);
        const auto count = GLsizei(last - first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, count);
        stats->drawCalls += 1;
        stats->meshes += count;
        // Counted over all copies: 36 indices drawn 10 times make 120 triangles.
        stats->triangles += mesh.indexCount / 3 * count;
        first = last;
    }
}
