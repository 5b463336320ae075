/*
 * Builds the 3D gun models and their stand out of boxes, cylinders, spheres and tori. Each gun has
 * a function that adds coloured parts to the MeshBuilder it is given, and MakeGunMesh picks that
 * function by index and returns the filled builder. A Place object positions the parts added while
 * it is in scope, which is why nearly every part sits in its own braces. GunMuzzleZ measures the
 * finished model instead of keeping a separate number, so reshaping a gun also moves its muzzle.
 */
#include "content/art/guns/meshes.h"

#include <algorithm>

namespace {

// Shared palette: dark metal for barrels, a lighter steel for trims.
const glm::vec4 Gunmetal = Rgb(0x3A3F4B);
const glm::vec4 Steel = Rgb(0x8C96A8);
const glm::vec4 Black = Rgb(0x22252C);

// A barrel along +z from `newFromZ`, centred at (x, y).
void Barrel(MeshBuilder& newMesh, glm::vec3 newStart, float newLength, float newRadius, glm::vec4 newColour,
            int newSegments = 8) {
    // Cylinders are built along y from their base, and the quarter turn about x lays them along
    // +z. The start is therefore the rear end: a shotgun barrel from -0.05 with length 0.6 ends at
    // 0.55.
    Place p(newMesh, newStart, {90, 0, 0});
    newMesh.Cylinder(newRadius, newRadius, newLength, newSegments, newColour);
}

// The ring at a muzzle, a touch wider than the barrel.
void Muzzle(MeshBuilder& newMesh, glm::vec3 newAt, float newRadius, glm::vec4 newColour) {
    // Callers start the ring slightly behind the barrel's end so the two overlap. On the shotgun
    // it runs from 0.54 to 0.59 around barrels that end at 0.55, which makes the ring the front of
    // the gun.
    Place p(newMesh, newAt, {90, 0, 0});
    newMesh.Cylinder(newRadius, newRadius, 0.05f, 8, newColour);
}

void Pistol(MeshBuilder& m) {
    const glm::vec4 slide = Rgb(0x5B6472), grip = Rgb(0x7A4A2A);
    {
        Place p(m, {0, 0.04f, 0.02f});
        m.Box({0.11f, 0.11f, 0.42f}, slide);
    }
    {
        Place p(m, {0, 0.1f, 0.05f});
        m.Box({0.07f, 0.02f, 0.3f}, Steel);  // sight rib
    }
    // Starts inside the slide, so only the tip shows in front of it.
    Barrel(m, {0, 0.04f, 0.2f}, 0.05f, 0.035f, Black);
    {
        Place p(m, {0, -0.12f, -0.12f}, {-15, 0, 0});
        m.Box({0.1f, 0.24f, 0.12f}, grip);
    }
    {
        Place p(m, {0, -0.06f, 0.0f});
        m.Box({0.04f, 0.06f, 0.1f}, Black);  // trigger guard
    }
}

void SubmachineGun(MeshBuilder& m) {
    const glm::vec4 body = Rgb(0x2F5D8C), accent = Rgb(0xF2B134);
    {
        Place p(m, {0, 0.03f, 0.02f});
        m.Box({0.14f, 0.14f, 0.44f}, body);
    }
    Barrel(m, {0, 0.05f, 0.24f}, 0.14f, 0.03f, Black);
    Muzzle(m, {0, 0.05f, 0.36f}, 0.045f, accent);
    {
        Place p(m, {0, -0.16f, 0.1f}, {10, 0, 0});
        m.Box({0.07f, 0.22f, 0.08f}, Black);  // magazine
    }
    {
        Place p(m, {0, -0.12f, -0.1f}, {-12, 0, 0});
        m.Box({0.09f, 0.18f, 0.1f}, accent);
    }
    {
        Place p(m, {0, 0.0f, -0.28f});
        m.Box({0.06f, 0.08f, 0.18f}, body);  // stub stock
    }
}

void Shotgun(MeshBuilder& m) {
    const glm::vec4 wood = Rgb(0xA0522D), red = Rgb(0xC0392B);
    // The offset equals the radius, so the two barrels just touch at x = 0; change one and the
    // other must follow, as must the two muzzle rings below.
    for (float x : {-0.045f, 0.045f}) Barrel(m, {x, 0.06f, -0.05f}, 0.6f, 0.045f, Gunmetal);
    {
        Place p(m, {0, 0.0f, -0.05f});
        m.Box({0.18f, 0.14f, 0.2f}, red);  // receiver
    }
    {
        Place p(m, {0, -0.02f, 0.25f});
        m.Box({0.16f, 0.08f, 0.22f}, wood);  // pump
    }
    {
        Place p(m, {0, -0.06f, -0.32f}, {-8, 0, 0});
        m.Box({0.12f, 0.16f, 0.38f}, wood);  // stock
    }
    Muzzle(m, {-0.045f, 0.06f, 0.54f}, 0.05f, Steel);
    Muzzle(m, {0.045f, 0.06f, 0.54f}, 0.05f, Steel);
}

void AssaultRifle(MeshBuilder& m) {
    const glm::vec4 green = Rgb(0x4E7D3A), tan = Rgb(0xC9A86A);
    {
        Place p(m, {0, 0.03f, 0.0f});
        m.Box({0.13f, 0.15f, 0.5f}, green);
    }
    Barrel(m, {0, 0.05f, 0.25f}, 0.3f, 0.03f, Black);
    Muzzle(m, {0, 0.05f, 0.54f}, 0.045f, Black);
    {
        Place p(m, {0, 0.14f, 0.0f});
        m.Box({0.05f, 0.06f, 0.3f}, Black);  // carry handle
    }
    {
        Place p(m, {0, -0.15f, 0.1f}, {18, 0, 0});
        m.Box({0.07f, 0.22f, 0.09f}, tan);  // curved mag (tilted)
    }
    {
        Place p(m, {0, -0.1f, -0.12f}, {-15, 0, 0});
        m.Box({0.08f, 0.16f, 0.09f}, Black);
    }
    {
        Place p(m, {0, -0.02f, -0.36f});
        m.Box({0.1f, 0.14f, 0.24f}, tan);  // stock
    }
}

void SniperRifle(MeshBuilder& m) {
    const glm::vec4 camo = Rgb(0x8A7F4A), dark = Rgb(0x2E3B2A);
    {
        Place p(m, {0, 0.0f, -0.08f});
        m.Box({0.12f, 0.12f, 0.5f}, camo);
    }
    Barrel(m, {0, 0.03f, 0.15f}, 0.55f, 0.025f, Black);
    Muzzle(m, {0, 0.03f, 0.68f}, 0.045f, dark);
    {
        Place p(m, {0, 0.14f, -0.05f}, {90, 0, 0});
        m.Cylinder(0.045f, 0.045f, 0.3f, 8, Black);  // scope tube
    }
    {
        Place p(m, {0, 0.14f, 0.1f}, {90, 0, 0});
        m.Cylinder(0.06f, 0.06f, 0.04f, 8, Rgb(0x4FC3F7));  // scope lens rim
    }
    {
        Place p(m, {0, -0.05f, -0.45f}, {-6, 0, 0});
        m.Box({0.1f, 0.18f, 0.3f}, dark);
    }
    // The sign of x picks the tilt, which makes the two legs mirror images.
    for (float x : {-0.06f, 0.06f}) {  // bipod legs
        Place p(m, {x, -0.1f, 0.38f}, {0, 0, x > 0 ? -20.0f : 20.0f});
        m.Box({0.02f, 0.18f, 0.02f}, Black);
    }
}

void Flamethrower(MeshBuilder& m) {
    const glm::vec4 red = Rgb(0xE74C3C), orange = Rgb(0xF39C12);
    {
        Place p(m, {0, -0.05f, -0.3f});
        m.Cylinder(0.13f, 0.13f, 0.26f, 10, red);  // fuel tank standing up
    }
    {
        // The sphere is centred on the tank's top, -0.05 + 0.26 = 0.21, with the same radius and
        // 10 segments, so its upper half forms a dome flush with the rim. Moving or resizing the
        // tank means changing this too.
        Place p(m, {0, 0.21f, -0.3f});
        m.Sphere(0.13f, 5, 10, red);
    }
    {
        Place p(m, {0, 0.02f, -0.05f});
        m.Box({0.14f, 0.14f, 0.36f}, Gunmetal);
    }
    Barrel(m, {0, 0.04f, 0.12f}, 0.36f, 0.045f, Steel);
    {
        // Begins at 0.46, inside the barrel that ends at 0.12 + 0.36 = 0.48, so no gap opens at
        // the joint.
        Place p(m, {0, 0.04f, 0.46f}, {90, 0, 0});
        m.Cylinder(0.05f, 0.085f, 0.12f, 10, orange);  // flared nozzle
    }
    {
        Place p(m, {0, 0.12f, 0.3f}, {90, 0, 0});
        m.Cylinder(0.015f, 0.015f, 0.2f, 6, orange);  // pilot line
    }
    {
        Place p(m, {0, -0.12f, 0.05f}, {-10, 0, 0});
        m.Box({0.08f, 0.16f, 0.09f}, Black);
    }
}

void MachineGun(MeshBuilder& m) {
    const glm::vec4 yellow = Rgb(0xF1C40F), grey = Rgb(0x566573);
    {
        Place p(m, {0, 0.0f, -0.15f});
        m.Box({0.22f, 0.2f, 0.36f}, yellow);
    }
    for (int i = 0; i < 6; ++i) {  // rotary barrels
        const float angle = 60.0f * static_cast<float>(i);
        // This turn stays in force while Barrel adds its own Place inside it, so the 0.06 offset
        // swings round the gun's axis. For i = 1 the angle is 60 and the barrel sits at x = 0.03,
        // y = 0.02 + 0.052.
        Place p(m, {0, 0.02f, 0.02f}, {0, 0, angle});
        Barrel(m, {0.06f, 0.0f, 0.0f}, 0.55f, 0.022f, Gunmetal, 6);
    }
    for (float z : {0.1f, 0.5f}) {
        Place p(m, {0, 0.02f, z}, {90, 0, 0});
        // Radius 0.1 encloses the whole bundle, whose outer edge is at 0.06 + 0.022 = 0.082.
        m.Cylinder(0.1f, 0.1f, 0.04f, 10, grey);  // barrel clamps
    }
    {
        Place p(m, {0.16f, -0.04f, -0.15f});
        m.Box({0.12f, 0.16f, 0.2f}, Rgb(0x7D6608));  // ammo box
    }
    {
        Place p(m, {0, 0.16f, -0.22f});
        m.Box({0.04f, 0.1f, 0.16f}, grey);  // handle
    }
}

void ElectricGun(MeshBuilder& m) {
    const glm::vec4 purple = Rgb(0x8E44AD), cyan = Rgb(0x48E5FF), copper = Rgb(0xD68A3C);
    {
        Place p(m, {0, 0.0f, -0.2f});
        m.Box({0.18f, 0.18f, 0.3f}, purple);
    }
    Barrel(m, {0, 0.02f, -0.05f}, 0.4f, 0.035f, Steel);
    for (int i = 0; i < 4; ++i) {  // copper coil rings along the rod
        // Rings sit at z = 0.02, 0.11, 0.20 and 0.29 with radii 0.08, 0.07, 0.06 and 0.05,
        // narrowing toward the orb.
        Place p(m, {0, 0.02f, 0.02f + 0.09f * static_cast<float>(i)}, {90, 0, 0});
        m.Torus(0.08f - 0.01f * static_cast<float>(i), 0.018f, 10, 5, copper);
    }
    {
        // The orb reaches back to 0.42 - 0.08 = 0.34 and so swallows the end of the rod at 0.35.
        Place p(m, {0, 0.02f, 0.42f});
        m.Sphere(0.08f, 5, 8, cyan);  // charged orb
    }
    {
        Place p(m, {0, -0.14f, -0.15f}, {-12, 0, 0});
        m.Box({0.08f, 0.16f, 0.09f}, Black);
    }
}

void GrenadeLauncher(MeshBuilder& m) {
    const glm::vec4 olive = Rgb(0x6B8E23), orange = Rgb(0xE67E22);
    Barrel(m, {0, 0.06f, -0.1f}, 0.55f, 0.075f, olive, 10);
    Muzzle(m, {0, 0.06f, 0.43f}, 0.09f, orange);
    {
        Place p(m, {0, -0.04f, -0.08f}, {90, 0, 0});
        m.Cylinder(0.14f, 0.14f, 0.2f, 6, Gunmetal);  // revolving drum
    }
    for (int i = 0; i < 6; ++i) {  // chamber ends on the drum face
        const float angle = 60.0f * static_cast<float>(i) + 30.0f;
        // The drum's front face is at -0.08 + 0.2 = 0.12; the discs start just ahead of it so the
        // two surfaces don't share a plane and flicker.
        Place p(m, {0, -0.04f, 0.125f}, {0, 0, angle});
        // Order matters: p turns the frame about the drum's axis, then q moves out along the
        // turned x and lays the disc to face forward. Discs reach 0.09 + 0.03 = 0.12 from the
        // axis, just inside the flat sides of the six-sided drum, at about 0.121.
        Place q(m, {0.09f, 0, 0}, {90, 0, 0});
        m.Cylinder(0.03f, 0.03f, 0.01f, 6, orange);
    }
    {
        Place p(m, {0, -0.04f, -0.33f}, {-5, 0, 0});
        m.Box({0.1f, 0.14f, 0.26f}, olive);  // stock
    }
    {
        Place p(m, {0, -0.2f, -0.12f}, {-12, 0, 0});
        m.Box({0.08f, 0.14f, 0.08f}, Black);
    }
}

void LaserGun(MeshBuilder& m) {
    const glm::vec4 white = Rgb(0xECF0F1), glow = Rgb(0xFF3DA5), blue = Rgb(0x3498DB);
    {
        // The last argument scales the sphere into a long hull: half-length 0.16 * 2.4 = 0.384,
        // half-height 0.16 * 0.8 = 0.128.
        Place p(m, {0, 0.02f, -0.1f}, {0, 0, 0}, {1.0f, 0.8f, 2.4f});
        m.Sphere(0.16f, 6, 10, white);  // sleek hull
    }
    {
        // Starts inside the hull, which reaches z = 0.284, and ends at 0.2 + 0.36 = 0.56, where
        // the glowing tip is centred.
        Place p(m, {0, 0.02f, 0.2f}, {90, 0, 0});
        m.Cylinder(0.07f, 0.05f, 0.36f, 10, white);
    }
    for (int i = 0; i < 3; ++i) {  // emitter rings
        Place p(m, {0, 0.02f, 0.28f + 0.1f * static_cast<float>(i)}, {90, 0, 0});
        m.Torus(0.075f, 0.02f, 12, 5, glow);
    }
    {
        Place p(m, {0, 0.02f, 0.56f});
        m.Sphere(0.045f, 4, 8, glow);
    }
    for (float x : {-0.13f, 0.13f}) {  // fins
        Place p(m, {x, 0.02f, -0.2f}, {0, 0, x > 0 ? -20.0f : 20.0f});
        m.Box({0.12f, 0.03f, 0.2f}, blue);
    }
    {
        Place p(m, {0, -0.16f, -0.12f}, {-12, 0, 0});
        m.Box({0.08f, 0.16f, 0.09f}, blue);
    }
}

}  // namespace

// Builds a fresh mesh on every call. The index goes straight into the table, so it must be from 0
// to GunLookCount - 1.
MeshBuilder MakeGunMesh(int newIndex) {
    using Maker = void (*)(MeshBuilder&);
    // Position in this list is the gun's index, so reordering it changes which model each gun
    // gets. Raise GunLookCount together with a new entry: too many entries fail to compile, while
    // too few leave null pointers at the end.
    static constexpr Maker makers[GunLookCount] = {Pistol,          SubmachineGun, Shotgun,    AssaultRifle,
                                                   SniperRifle,     Flamethrower,  MachineGun, ElectricGun,
                                                   GrenadeLauncher, LaserGun};
    MeshBuilder mesh;
    makers[newIndex](mesh);
    return mesh;
}

// Builds the whole model and scans every vertex, so callers that need the value often should keep
// it.
float GunMuzzleZ(int newIndex) {
    // The muzzle is the front-most point of the model.
    const MeshBuilder gun = MakeGunMesh(newIndex);
    // Starting from 0 means the result is never negative, and a mesh without vertices gives 0.
    float front = 0.0f;
    for (const glm::vec3& p : gun.Positions()) front = std::max(front, p.z);
    return front;
}

// The same stand serves every gun, so its heights are fixed: the puck spans y = -0.32 to -0.25,
// and the post rises from there to -0.13.
MeshBuilder MakeGunBaseMesh() {
    // A hovering turret mount under the gun: a rounded puck with a bright rim.
    MeshBuilder m;
    {
        Place p(m, {0, -0.32f, 0});
        m.Cylinder(0.2f, 0.16f, 0.07f, 12, Rgb(0x34495E));
    }
    {
        Place p(m, {0, -0.3f, 0});
        m.Torus(0.2f, 0.025f, 14, 4, Rgb(0x1ABC9C));
    }
    {
        Place p(m, {0, -0.25f, -0.05f});
        m.Cylinder(0.04f, 0.04f, 0.12f, 6, Steel);  // post up to the grip
    }
    return m;
}
