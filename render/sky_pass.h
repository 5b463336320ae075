#pragma once

#include "platform/material.h"
#include "render/mesh_pass.h"
#include "render/shader_program.h"
#include "render/stats.h"
#include "render/view.h"

/// What a sky material looks like on screen. A sky material (ShaderKind::Sky) gives `color` for the zenith
/// and `emissionColor` for the horizon; these optional float properties refine it (defaults in brackets):
///   "_Rotation"   degrees the sky is turned about the vertical axis [0]
///   "_BottomR", "_BottomG", "_BottomB"  colour below the horizon [the horizon darkened by "_Ground"]
///   "_Ground"     how much darker than the horizon the lower half is, 0..1 [0.45]
///   "_SunX", "_SunY", "_SunZ"  direction towards the sun [elevation "_SunHeight" degrees, 35, towards +z]
///   "_SunR", "_SunG", "_SunB"  the sun's colour [a warm white]
///   "_SunSize"    sun disc size (1 - cosine of its radius), 0 for none [0.004]
///   "_Clouds"     cloud cover 0..1 [0.35]; "_CloudR", "_CloudG", "_CloudB" their colour [near white]
///   "_Stars"      star density 0..1 [0]
struct SkyLook {
    glm::vec3 top{0.3f, 0.55f, 0.9f};
    glm::vec3 horizon{0.8f, 0.9f, 1.0f};
    glm::vec3 bottom{0.4f, 0.45f, 0.5f};
    glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
    glm::vec3 sunDirection{0, 0.57f, 0.82f};  // towards the sun
    glm::vec3 cloudColor{1, 1, 1};
    float sunSize = 0.004f;
    float clouds = 0.35f;
    float stars = 0.0f;
    float rotation = 0.0f;
};

/// Reads a sky material's colours and properties.
SkyLook ReadSkyLook(const Material& newMaterial);
/// Scene light that matches a sky: ambient from its colours, the sun from its sun.
Lighting LightingFor(const SkyLook& newSky);

/// Draws the sky behind everything with one full-screen triangle, after the opaque meshes so that only the
/// pixels they left free are shaded.
class SkyPass {
public:
    bool Create(RenderStats& newStats);
    void Destroy();
    const std::string& Error() const { return program.Error(); }
    void Draw(const SkyLook& newSky, const View& newView);

private:
    ShaderProgram program;
    RenderStats* stats = nullptr;
    GLuint vertexArray = 0;
    GLint inverseViewProjection = -1, rotation = -1, top = -1, horizon = -1, bottom = -1, sunColor = -1,
          sunDirection = -1, sunSize = -1, clouds = -1, cloudColor = -1, stars = -1;
};
