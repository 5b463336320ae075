#pragma once

/// What one frame cost the GPU interface: every glDraw* call is counted where it is made.
struct RenderStats {
    int drawCalls = 0;
    int quads = 0;      // sprite, interface and text quads
    int meshes = 0;     // mesh instances drawn
    int triangles = 0;  // mesh and quad triangles submitted
};
