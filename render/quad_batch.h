#pragma once

#include <vector>

#include "render/gles.h"
#include "render/rich_text.h"
#include "render/shader_program.h"
#include "render/stats.h"

/// How a quad's fragments are shaded.
enum class QuadMode { Texture = 0, Text = 1, OutlinedText = 2 };

/// One corner of a quad. The layout matches the quad shader's attribute locations.
struct QuadVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float mode;
};

/// Collects textured quads and draws them with as few calls as possible: a run breaks only for another
/// texture (rare: the texture cache packs pictures into shared pages), another blend or another matrix.
/// Vertex storage is reserved up front and reused, so drawing allocates nothing.
class QuadBatch {
public:
    static constexpr int MaxQuads = 8192;

    bool Create(RenderStats& newStats);
    void Destroy();
    const std::string& Error() const { return program.Error(); }

    /// Starts a run with a column-major 4x4 matrix from quad coordinates to clip space.
    void Begin(const float* newMatrix);
    /// Quads after this call sample the texture; a change flushes what was collected.
    void SetTexture(GLuint newTexture);
    /// Additive blending (glows) or ordinary alpha blending; a change flushes.
    void SetAdditive(bool newAdditive);
    /// An axis-aligned rectangle at depth 0 (interface), corners (x0, y0) and (x1, y1) in quad coordinates.
    void AddRect(float newX0, float newY0, float newX1, float newY1, float newU0, float newV0, float newU1,
                 float newV1, Rgba newColor, QuadMode newMode = QuadMode::Texture);
    /// Any four corners in order around the quad (used for billboards and line ribbons), uv rectangle given.
    void AddQuad(const float (&newCorners)[4][3], float newU0, float newV0, float newU1, float newV1,
                 Rgba newColor, QuadMode newMode = QuadMode::Texture);
    /// Draws what is collected.
    void Flush();

private:
    QuadVertex* Reserve();

    ShaderProgram program;
    RenderStats* stats = nullptr;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLint matrixUniform = -1;
    GLuint texture = 0;
    bool additive = false;
    float matrix[16] = {};
    std::vector<QuadVertex> vertices;
    int count = 0;  // quads collected
};
