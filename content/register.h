#pragma once

class World;

/// Fills the world's resource registry with every template, mesh, sprite sheet, material and sound the game
/// loads by path (the art is made by code in content/art_*.cpp; templates in content/templates_*.cpp).
void RegisterContent(World& newWorld);

/// Builds the one scene (controller, gun ring, collector, interface roots, audio objects, SDK manager).
/// The controller's start-up then runs in the world's next frame.
void CreateScene(World& newWorld);
