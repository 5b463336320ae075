/*
 * Turns a sky material into a SkyLook, derives matching mesh light from that look, and draws it.
 * ReadSkyLook fills whatever the material leaves out from its two main colours, so later steps
 * work with complete, clamped values. SkyPass uploads the look as uniforms and draws one triangle;
 * Create must have succeeded before Draw, and the opaque meshes must already be in the depth
 * buffer.
 */
#include "render/sky_pass.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/shader_sources.h"

namespace {

float Property(const Material& newMaterial, std::string_view newName, float newDefault) {
    auto found = newMaterial.floats.find(newName);
    return found == newMaterial.floats.end() ? newDefault : found->second;
}

// Each channel falls back by itself, so a material may set only "_SunR" and keep the default green
// and blue.
glm::vec3 ColorProperty(const Material& newMaterial, std::string_view newPrefix, glm::vec3 newDefault) {
    // Names are short ("_SunR"), so building them stays within the small-string buffer: no heap use.
    char name[16] = {};
    // Leaves room for the channel letter and a closing zero, which cuts prefixes at 14 characters.
    // "_Cloud" has length 6, so the letter goes to index 6 and the lookup sees 7 characters.
    const std::size_t length = std::min<std::size_t>(newPrefix.size(), sizeof(name) - 2);
    newPrefix.copy(name, length);
    glm::vec3 result = newDefault;
    const char channels[3] = {'R', 'G', 'B'};
    for (int i = 0; i < 3; ++i) {
        name[length] = channels[i];
        result[i] = Property(newMaterial, std::string_view(name, length + 1), newDefault[i]);
    }
    return result;
}

glm::vec3 Rgb(const ColorRGBA& newColor) {
    return {newColor.r, newColor.g, newColor.b};
}

}  // namespace

SkyLook ReadSkyLook(const Material& newMaterial) {
    SkyLook sky;
    sky.top = Rgb(newMaterial.color);
    sky.horizon = Rgb(newMaterial.emissionColor);
    // Only shapes the default below: at 0.45 a horizon channel of 0.8 becomes 0.44, and a
    // "_Bottom" channel set by the material ignores it.
    const float ground = glm::clamp(Property(newMaterial, "_Ground", 0.45f), 0.0f, 1.0f);
    sky.bottom = ColorProperty(newMaterial, "_Bottom", sky.horizon * (1.0f - ground));
    sky.sunColor =
        ColorProperty(newMaterial, "_Sun", glm::mix(sky.horizon, glm::vec3(1.0f, 0.96f, 0.85f), 0.7f));
    sky.cloudColor = ColorProperty(newMaterial, "_Cloud", glm::mix(sky.horizon, glm::vec3(1.0f), 0.6f));
    const float height = glm::radians(Property(newMaterial, "_SunHeight", 35.0f));
    // With no properties set, 35 degrees gives about (0, 0.57, 0.82). A material may replace a
    // single component, so the length can be anything until it is normalised.
    const glm::vec3 sun(Property(newMaterial, "_SunX", 0.0f),
                        Property(newMaterial, "_SunY", std::sin(height)),
                        Property(newMaterial, "_SunZ", std::cos(height)));
    // Normalising a zero vector would divide by zero and spread NaN into the shader; straight up
    // stands in for it.
    sky.sunDirection = glm::length(sun) > 1e-5f ? glm::normalize(sun) : glm::vec3(0, 1, 0);
    sky.sunSize = glm::clamp(Property(newMaterial, "_SunSize", 0.004f), 0.0f, 0.5f);
    sky.clouds = glm::clamp(Property(newMaterial, "_Clouds", 0.35f), 0.0f, 1.0f);
    sky.stars = glm::clamp(Property(newMaterial, "_Stars", 0.0f), 0.0f, 1.0f);
    sky.rotation = Property(newMaterial, "_Rotation", 0.0f);
    return sky;
}

Lighting LightingFor(const SkyLook& newSky) {
    Lighting light;
    // Keep the arena readable under any sky: the ambient leans towards neutral grey, and ambient plus sun
    // stays near one on a face turned to the light, so bright colours do not wash out to white.
    light.skyAmbient = glm::mix(glm::vec3(0.42f), newSky.top, 0.3f) + glm::vec3(0.04f);
    light.groundAmbient = glm::mix(glm::vec3(0.26f), newSky.horizon, 0.25f);
    // A sun at y 0.1 gives 0.5; from y 0.35 up it is full strength, and from 0.025 down it stays
    // at 0.35, so a set sun still lights the scene.
    const float sunUp = glm::clamp(newSky.sunDirection.y * 2.0f + 0.3f, 0.35f, 1.0f);
    light.sunColor = glm::mix(glm::vec3(0.6f), newSky.sunColor * 0.6f, 0.4f) * sunUp;
    return light;
}

// Keeps the address of `newStats`, which must outlive the drawing. Locations belong to this link
// of the program; a name the linker does not know yields -1, and GL silently ignores uploads to
// it.
bool SkyPass::Create(RenderStats& newStats) {
    stats = &newStats;
    if (!program.Create(ShaderSources::SkyVertex, ShaderSources::SkyFragment)) return false;
    inverseViewProjection = program.Uniform("uInverseViewProjection");
    rotation = program.Uniform("uRotation");
    top = program.Uniform("uTop");
    horizon = program.Uniform("uHorizon");
    bottom = program.Uniform("uBottom");
    sunColor = program.Uniform("uSunColor");
    sunDirection = program.Uniform("uSunDirection");
    sunSize = program.Uniform("uSunSize");
    clouds = program.Uniform("uClouds");
    cloudColor = program.Uniform("uCloudColor");
    stars = program.Uniform("uStars");
    // Stays without attributes; binding it keeps other passes' attribute setups out of this draw.
    glGenVertexArrays(1, &vertexArray);
    return true;
}

void SkyPass::Destroy() {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    vertexArray = 0;
    program.Destroy();
}

void SkyPass::Draw(const SkyLook& newSky, const View& newView) {
    glUseProgram(program.Id());
    const glm::mat4 inverse = glm::inverse(newView.viewProjection);
    glUniformMatrix4fv(inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform1f(rotation, newSky.rotation);
    glUniform3fv(top, 1, glm::value_ptr(newSky.top));
    glUniform3fv(horizon, 1, glm::value_ptr(newSky.horizon));
    glUniform3fv(bottom, 1, glm::value_ptr(newSky.bottom));
    glUniform3fv(sunColor, 1, glm::value_ptr(newSky.sunColor));
    glUniform3fv(sunDirection, 1, glm::value_ptr(newSky.sunDirection));
    glUniform1f(sunSize, newSky.sunSize);
    glUniform1f(clouds, newSky.clouds);
    glUniform3fv(cloudColor, 1, glm::value_ptr(newSky.cloudColor));
    glUniform1f(stars, newSky.stars);
    // Drawn after the opaque meshes at the far plane: the depth test leaves only the sky that shows.
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1.0, equal to a buffer cleared to 1.0, so GL_LESS would reject it
    // exactly where the sky should show.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writing must come back on, as glClear also leaves depth untouched while it is off. The
    // depth function stays GL_LEQUAL.
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    stats->drawCalls += 1;
    stats->triangles += 1;
}
