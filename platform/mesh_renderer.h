#pragma once

#include <memory>

#include <boost/container/small_vector.hpp>

#include "platform/component.h"
#include "platform/material.h"
#include "platform/mesh.h"

/// The mesh its object shows (with a MeshRenderer or SkinnedMeshRenderer on the same object).
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

/// Draws the object's MeshFilter mesh with `materials` (entry 0 for the whole mesh; more are for tints).
class MeshRenderer : public Component {
public:
    bool enabled = true;
    /// Room for two in the renderer itself: every shot makes renderers.
    boost::container::small_vector<std::shared_ptr<Material>, 2> materials;

    /// Entry 0 (nullptr when empty).
    std::shared_ptr<Material> GetMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    /// Replaces entry 0 (adds it when empty).
    void SetMaterial(std::shared_ptr<Material> newMaterial) {
        if (materials.empty())
            materials.push_back(std::move(newMaterial));
        else
            materials[0] = std::move(newMaterial);
    }
};

/// A mesh renderer whose mesh carries its own (`Mesh::boneOfVertex`) or, when it has no MeshFilter, `mesh`.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    std::shared_ptr<Mesh> mesh;
};
