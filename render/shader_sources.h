#pragma once

/// GLSL ES 3.00 sources of every program the renderer uses (WebGL2 runs them unchanged).
namespace ShaderSources {
extern const char* const QuadVertex;
extern const char* const QuadFragment;
extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
}  // namespace ShaderSources
