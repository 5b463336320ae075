/*
 * Collects quads in one CPU-side vertex array and draws them in a single call per run of equal
 * matrix, texture and blending. Begin, SetTexture and SetAdditive flush before changing that
 * state, so quads already collected are drawn with the state they were added under. AddRect passes
 * through AddQuad, which gets its four vertices from Reserve. Quads still held after the last add
 * wait for a Flush, which the next Begin also performs.
 */
#include "render/quad_batch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "render/shader_sources.h"

bool QuadBatch::Create(RenderStats& newStats) {
    stats = &newStats;
    if (!program.Create(ShaderSources::QuadVertex, ShaderSources::QuadFragment)) return false;
    matrixUniform = program.Uniform("uMatrix");
    glUseProgram(program.Id());
    // The sampler reads texture unit 0, the unit Flush binds to. The program must be current for
    // this call, hence glUseProgram before it.
    glUniform1i(program.Uniform("uTexture"), 0);

    // Full size from the start, since Reserve hands out pointers into this vector and never grows
    // it.
    vertices.resize(std::size_t(MaxQuads) * 4);
    std::vector<std::uint16_t> indices(std::size_t(MaxQuads) * 6);
    for (int q = 0; q < MaxQuads; ++q) {
        // Sixteen bits suffice: the last quad, 8191, starts at vertex 32764 and ends at 32767.
        // Raising MaxQuads above 16384 would overflow the index type.
        const auto base = std::uint16_t(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and 4,
        // 6, 7.
        const std::uint16_t quad[6] = {base, std::uint16_t(base + 1), std::uint16_t(base + 2),
                                       base, std::uint16_t(base + 2), std::uint16_t(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array remembers this binding, so it must be bound at this point, and Flush need
    // not bind the index buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(QuadVertex));
    const auto attribute = [&](GLuint newIndex, GLint newSize, std::size_t newOffset) {
        glEnableVertexAttribArray(newIndex);
        glVertexAttribPointer(newIndex, newSize, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(newOffset));
    };
    attribute(0, 3, offsetof(QuadVertex, x));
    attribute(1, 2, offsetof(QuadVertex, u));
    attribute(2, 4, offsetof(QuadVertex, r));
    attribute(3, 1, offsetof(QuadVertex, mode));
    glBindVertexArray(0);
    return true;
}

void QuadBatch::Destroy() {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    vertexArray = vertexBuffer = indexBuffer = 0;
    program.Destroy();
}

void QuadBatch::Begin(const float* newMatrix) {
    Flush();
    // Copied, so the caller's sixteen floats need not outlive the call.
    std::memcpy(matrix, newMatrix, sizeof(matrix));
}

void QuadBatch::SetTexture(GLuint newTexture) {
    if (newTexture == texture) return;
    Flush();
    texture = newTexture;
}

void QuadBatch::SetAdditive(bool newAdditive) {
    if (newAdditive == additive) return;
    Flush();
    additive = newAdditive;
}

QuadVertex* QuadBatch::Reserve() {
    // A full batch is drawn and count returns to 0, so the slot handed out is always in range. The
    // caller must fill all four vertices, as they are already counted.
    if (count == MaxQuads) Flush();
    return &vertices[std::size_t(count++) * 4];
}

void QuadBatch::AddRect(float newX0, float newY0, float newX1, float newY1, float newU0, float newV0,
                        float newU1, float newV1, Rgba newColor, QuadMode newMode) {
    const float corners[4][3] = {{newX0, newY0, 0}, {newX1, newY0, 0}, {newX1, newY1, 0}, {newX0, newY1, 0}};
    AddQuad(corners, newU0, newV0, newU1, newV1, newColor, newMode);
}

void QuadBatch::AddQuad(const float (&newCorners)[4][3], float newU0, float newV0, float newU1, float newV1,
                        Rgba newColor, QuadMode newMode) {
    // Faded labels may carry an alpha below zero; the blend wants it in range.
    const float alpha = std::clamp(newColor.a, 0.0f, 1.0f);
    // An invisible quad takes no slot.
    if (alpha <= 0.0f) return;
    QuadVertex* out = Reserve();
    // Texture coordinates follow the corner order, so corner 0 gets (u0, v0) and corner 2 gets
    // (u1, v1).
    const float us[4] = {newU0, newU1, newU1, newU0};
    const float vs[4] = {newV0, newV0, newV1, newV1};
    for (int i = 0; i < 4; ++i)
        out[i] = {newCorners[i][0], newCorners[i][1], newCorners[i][2], us[i], vs[i],
                  newColor.r,       newColor.g,       newColor.b,       alpha, float(int(newMode))};
}

void QuadBatch::Flush() {
    if (count == 0) return;
    glUseProgram(program.Id());
    glUniformMatrix4fv(matrixUniform, 1, GL_FALSE, matrix);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Set on each flush because other passes change the blend function too. The additive case
    // leaves the destination alpha untouched.
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto bytes = GLsizeiptr(std::size_t(count) * 4 * sizeof(QuadVertex));
    // A fresh store of just the size needed: the driver need not wait for the draw that reads the last one,
    // nor clear more memory than is drawn.
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_STREAM_DRAW);
    // The index buffer's pattern is fixed, so the first count * 6 indices cover the collected
    // quads: 3 quads use 12 vertices and 18 indices.
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    stats->drawCalls += 1;
    stats->quads += count;
    stats->triangles += count * 2;
    count = 0;
}
