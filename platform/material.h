#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/sprite.h"
#include "platform/texture.h"

/// How a renderer shades a material.
enum class ShaderKind {
    Lit,       // diffuse lighting of `color` (times texture and vertex colour)
    Unlit,     // `color` as it stands
    Emissive,  // lit plus `emissionColor` added
    Sky,       // a skybox: gradient from `color` (top) to `emissionColor` (horizon), turned by "_Rotation"
    Additive,  // blended by adding (glows, sparks)
};

/// Surface description shared by the objects that use it (a resource; changing it changes them all).
struct Material {
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    ColorRGBA color = ColorRGBA::White();
    ColorRGBA emissionColor = ColorRGBA::Black();
    std::shared_ptr<Texture> texture;
    /// Named float properties, e.g. the sky's "_Rotation" in degrees.
    std::map<std::string, float, std::less<>> floats;

    void SetFloat(const std::string& newName, float newValue) { floats[newName] = newValue; }
    /// The property, or 0 when it was never set.
    float GetFloat(const std::string& newName) const {
        auto found = floats.find(newName);
        return found == floats.end() ? 0.0f : found->second;
    }
};
