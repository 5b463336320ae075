#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio_clip.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/sprite.h"

class GameObject;
class World;

/// Builds a template's object tree in a World (objects made with World::CreateObject) and returns its root.
/// World::Instantiate runs it, then gives the new tree its Awake steps.
using TemplateFactory = std::function<GameObject&(World&)>;

/// Makes a mesh the first time it is loaded (art that most games never show need not cost start-up time).
using MeshMaker = std::function<std::shared_ptr<Mesh>()>;

/// The resource catalogue: resource path ("Guns/Pistol", "Sprites/Icons", "Models/Zombie",
/// "Skyboxes/Daybreak", "Materials/EmissiveColor", "Audio/Shot") to a template, sprite sheet, sprite, mesh,
/// material or sound. content/ fills it once at start (some meshes as makers run on first load). A missing
/// path logs one line naming it and gives nullptr (a fault of the content).
class Resources {
public:
    void AddTemplate(std::string newPath, TemplateFactory newFactory);
    void AddSheet(std::string newPath, SpriteSheet newSheet);
    /// A single sprite; it is also found as a sheet of one.
    void AddSprite(std::string newPath, std::shared_ptr<Sprite> newSprite);
    void AddMesh(std::string newPath, std::shared_ptr<Mesh> newMesh);
    /// A mesh made by `newMaker` on its first LoadMesh and kept from then on.
    void AddMesh(std::string newPath, MeshMaker newMaker);
    void AddMaterial(std::string newPath, std::shared_ptr<Material> newMaterial);
    void AddSound(std::string newPath, std::shared_ptr<AudioClip> newSound);

    const TemplateFactory* FindTemplate(std::string_view newPath) const;
    /// All sprites of a sheet in order (an empty sheet when missing).
    const SpriteSheet& LoadSheet(std::string_view newPath) const;
    std::shared_ptr<Sprite> LoadSprite(std::string_view newPath) const;
    std::shared_ptr<Mesh> LoadMesh(std::string_view newPath) const;
    std::shared_ptr<Material> LoadMaterial(std::string_view newPath) const;
    std::shared_ptr<AudioClip> LoadSound(std::string_view newPath) const;

    bool HasTemplate(std::string_view newPath) const { return templates.count(newPath) != 0; }

private:
    void Missing(std::string_view newKind, std::string_view newPath) const;

    std::map<std::string, TemplateFactory, std::less<>> templates;
    std::map<std::string, SpriteSheet, std::less<>> sheets;
    // Loading is const to callers; a lazily made mesh is only filled in, never changed.
    mutable std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes;
    std::map<std::string, MeshMaker, std::less<>> meshMakers;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> sounds;
};
