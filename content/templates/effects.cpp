// Short-lived effects and the shared materials. Every effect removes itself: sprites fade out with Disappear.
#include <memory>
#include <string>

#include "behaviours/disappear.h"
#include "content/art/paths.h"
#include "content/scene/widgets.h"
#include "content/templates/register.h"
#include "platform/engine.h"

namespace {

std::shared_ptr<Material> MakeMaterial(const char* newName, ShaderKind newShader, ColorRGBA newColor,
                                       ColorRGBA newEmission) {
    auto material = std::make_shared<Material>();
    material->name = newName;
    material->shader = newShader;
    material->color = newColor;
    material->emissionColor = newEmission;
    return material;
}

struct FadingSprite {
    const char* sprite;
    ColorRGBA color;
    Vec2 size;
    float time;  // seconds of the fade, after which the object is gone
    bool additive;
};

// A camera-facing sprite that fades out and destroys itself. The sprite is looked up once, here.
TemplateFactory FadingSpriteTemplate(World& newWorld, std::string newName, FadingSprite newLook) {
    auto picture = SceneWidgets::LoadSprite(newWorld, newLook.sprite);
    return [newName, newLook, picture](World& newWorld) -> GameObject& {
        GameObject& root = newWorld.CreateObject(newName);
        SpriteRenderer& sprite = root.AddComponent<SpriteRenderer>();
        sprite.sprite = picture;
        sprite.color = newLook.color;
        sprite.size = newLook.size;
        sprite.billboard = true;
        sprite.additive = newLook.additive;
        Disappear& fade = root.AddComponent<Disappear>();
        fade.baseColor = newLook.color;
        fade.time = newLook.time;
        return root;
    };
}

}  // namespace

namespace Templates {

void RegisterEffects(World& newWorld) {
    Resources& resources = newWorld.GetResources();
    // The glowing body a flashing gun returns to after each flash; its colour comes from the mesh.
    resources.AddMaterial(
        "Materials/EmissiveColor",
        MakeMaterial("EmissiveColor", ShaderKind::Emissive, ColorRGBA::White(), {0.12f, 0.12f, 0.16f, 1.0f}));
    resources.AddMaterial(kVertexLit,
                          MakeMaterial("VertexLit", ShaderKind::Lit, ColorRGBA::White(), ColorRGBA::Black()));

    // Three kinds of burst for the grenades: fire, a white flash, dark smoke.
    resources.AddTemplate(
        "Effects/Explosion1",
        FadingSpriteTemplate(newWorld, "Explosion1",
                             {ArtPaths::SpriteFire, {1.0f, 0.62f, 0.2f, 1.0f}, {1.3f, 1.3f}, 0.45f, true}));
    resources.AddTemplate(
        "Effects/Explosion2",
        FadingSpriteTemplate(newWorld, "Explosion2",
                             {ArtPaths::SpriteFlash, {1.0f, 0.95f, 0.7f, 1.0f}, {1.1f, 1.1f}, 0.3f, true}));
    resources.AddTemplate(
        "Effects/Explosion3",
        FadingSpriteTemplate(newWorld, "Explosion3",
                             {ArtPaths::SpriteSmoke, {0.35f, 0.32f, 0.3f, 1.0f}, {1.5f, 1.5f}, 0.7f, false}));
    // One spark of a beam's shot effect.
    resources.AddTemplate(
        "Effects/Laser",
        FadingSpriteTemplate(
            newWorld, "Laser",
            {ArtPaths::SpriteSpark, {0.6f, 0.95f, 1.0f, 1.0f}, {0.16f, 0.16f}, 0.25f, true}));
    // A splash of blood; the monster scales it by the strength of the hit.
    resources.AddTemplate(
        "Effects/Blood",
        FadingSpriteTemplate(
            newWorld, "Blood",
            {ArtPaths::SpriteBlood, {0.75f, 0.05f, 0.08f, 1.0f}, {0.9f, 0.9f}, 0.5f, false}));
}

}  // namespace Templates
