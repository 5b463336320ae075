/*
 * Stores resources by path and hands them back on request. The Add calls fill one map per kind,
 * except that a single sprite goes in as a one-entry sheet and a mesh may arrive as a maker.
 * Lookups go through FindIn, and a failed load is logged through Missing. Adding under a path
 * already used for that kind replaces the earlier entry.
 */
#include "platform/resources.h"

#include <string>

#include "platform/log.h"

namespace {

// The maps compare with std::less<>, so find takes the string_view without building a string. The
// pointer stays valid until its entry is erased.
template <class Map>
auto FindIn(const Map& map, std::string_view path) -> const typename Map::mapped_type* {
    auto found = map.find(path);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

void Resources::AddTemplate(std::string newPath, TemplateFactory newFactory) {
    templates[std::move(newPath)] = std::move(newFactory);
}

void Resources::AddSheet(std::string newPath, SpriteSheet newSheet) {
    sheets[std::move(newPath)] = std::move(newSheet);
}

void Resources::AddSprite(std::string newPath, std::shared_ptr<Sprite> newSprite) {
    // Replaces a whole sheet stored under the same path.
    sheets[std::move(newPath)] = SpriteSheet{std::move(newSprite)};
}

void Resources::AddMesh(std::string newPath, std::shared_ptr<Mesh> newMesh) {
    // Must come before newPath is moved from.
    meshMakers.erase(newPath);
    meshes[std::move(newPath)] = std::move(newMesh);
}

void Resources::AddMesh(std::string newPath, MeshMaker newMaker) {
    // LoadMesh looks in meshes first, so a mesh left here would hide the new maker.
    meshes.erase(newPath);
    meshMakers[std::move(newPath)] = std::move(newMaker);
}

void Resources::AddMaterial(std::string newPath, std::shared_ptr<Material> newMaterial) {
    materials[std::move(newPath)] = std::move(newMaterial);
}

void Resources::AddSound(std::string newPath, std::shared_ptr<AudioClip> newSound) {
    sounds[std::move(newPath)] = std::move(newSound);
}

void Resources::Missing(std::string_view newKind, std::string_view newPath) const {
    Log::Error("missing " + std::string(newKind) + " resource \"" + std::string(newPath) + "\"");
}

const TemplateFactory* Resources::FindTemplate(std::string_view newPath) const {
    const TemplateFactory* found = FindIn(templates, newPath);
    if (found == nullptr) Missing("template", newPath);
    return found;
}

const SpriteSheet& Resources::LoadSheet(std::string_view newPath) const {
    // Static because the caller gets a reference that must outlive the call.
    static const SpriteSheet kEmpty;
    const SpriteSheet* found = FindIn(sheets, newPath);
    if (found == nullptr) {
        Missing("sprite sheet", newPath);
        return kEmpty;
    }
    return *found;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view newPath) const {
    const SpriteSheet* found = FindIn(sheets, newPath);
    // An empty sheet counts as missing, since front() needs an entry.
    if (found == nullptr || found->empty()) {
        Missing("sprite", newPath);
        return nullptr;
    }
    return found->front();
}

std::shared_ptr<Mesh> Resources::LoadMesh(std::string_view newPath) const {
    if (const auto* found = FindIn(meshes, newPath)) return *found;
    const MeshMaker* maker = FindIn(meshMakers, newPath);
    if (maker == nullptr) {
        Missing("mesh", newPath);
        return nullptr;
    }
    std::shared_ptr<Mesh> mesh = (*maker)();
    // Later loads share this mesh; a null result is kept too, and the maker is not run again.
    meshes.emplace(std::string(newPath), mesh);
    return mesh;
}

std::shared_ptr<Material> Resources::LoadMaterial(std::string_view newPath) const {
    const auto* found = FindIn(materials, newPath);
    if (found == nullptr) Missing("material", newPath);
    return found != nullptr ? *found : nullptr;
}

std::shared_ptr<AudioClip> Resources::LoadSound(std::string_view newPath) const {
    const auto* found = FindIn(sounds, newPath);
    if (found == nullptr) Missing("sound", newPath);
    return found != nullptr ? *found : nullptr;
}
