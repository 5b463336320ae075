/*
 * Builds the small props and the ground from coloured primitives. A Place moves, turns and scales
 * what is added until its block ends, and a Place declared inside another works in the outer one's
 * axes. The inner blocks below therefore keep one part's transform from reaching the next.
 */
#include "content/art/items.h"

MeshBuilder MakeBulletMesh() {
    MeshBuilder m;
    Place along(m, {0, 0, -0.06f}, {90, 0, 0});
    m.Cylinder(0.03f, 0.03f, 0.08f, 8, Rgb(0xD4A017));
    // Offset along the turned y axis, so the tip continues the case: the case spans z = -0.06 to
    // 0.02, the tip 0.02 to 0.07.
    Place tip(m, {0, 0.08f, 0});
    m.Cylinder(0.03f, 0.0f, 0.05f, 8, Rgb(0xB87333));
    return m;
}

MeshBuilder MakeGrenadeMesh() {
    MeshBuilder m;
    {
        // The stretch acts before the turn, so the body is long in z: 0.08 * 1.3 = 0.104 to either
        // side.
        Place body(m, {0, 0, 0}, {90, 0, 0}, {1.0f, 1.3f, 1.0f});
        m.Sphere(0.08f, 6, 10, Rgb(0x556B2F));
    }
    {
        Place band(m, {0, 0, 0.02f}, {90, 0, 0});
        m.Torus(0.08f, 0.012f, 10, 4, Rgb(0xF1C40F));
    }
    Place cap(m, {0, 0, 0.09f}, {90, 0, 0});
    m.Cylinder(0.035f, 0.03f, 0.04f, 8, Rgb(0x7F8C8D));
    return m;
}

MeshBuilder MakeCoinMesh() {
    MeshBuilder m;
    const glm::vec4 gold = Rgb(0xFFC300), rim = Rgb(0xE6A100), face = Rgb(0xFFE066);
    {
        Place disc(m, {0, 0, -0.03f}, {90, 0, 0});
        m.Cylinder(0.18f, 0.18f, 0.06f, 16, rim);
    }
    for (float side : {-1.0f, 1.0f}) {
        // A raised star on each face.
        Place f(m, {0, 0, 0.031f * side}, {90.0f * side, 0, 0});
        // Lies 0.001 beyond the cylinder's cap at 0.03, since surfaces at equal depth would
        // flicker.
        m.Disc(0.14f, 16, gold);
        Place star(m, {0, 0.002f, 0});
        for (int i = 0; i < 5; ++i) {
            Place arm(m, {0, 0, 0}, {0, 72.0f * static_cast<float>(i), 0});
            m.Triangle({-0.03f, 0, 0}, {0.0f, 0, 0.1f}, {0.03f, 0, 0}, face);
        }
    }
    return m;
}

MeshBuilder MakeSelectionRingMesh() {
    MeshBuilder m;
    m.Torus(0.5f, 0.035f, 32, 6, Rgb(0xFFFFFF));
    return m;
}

MeshBuilder MakeCollectorMesh() {
    MeshBuilder m;
    m.Torus(0.35f, 0.05f, 20, 6, Rgb(0x00E5FF));
    {
        Place pole(m, {0, 0, 0});
        m.Cylinder(0.04f, 0.04f, 0.5f, 8, Rgb(0xB0BEC5));
    }
    // A horseshoe magnet: red arms, silver tips.
    for (float side : {-1.0f, 1.0f}) {
        Place arm(m, {0.1f * side, 0.5f, 0});
        m.Cylinder(0.045f, 0.045f, 0.22f, 8, Rgb(0xE53935));
        Place tipPart(m, {0, 0.22f, 0});
        m.Cylinder(0.045f, 0.045f, 0.06f, 8, Rgb(0xECEFF1));
    }
    {
        // Flattened to 0.14 * 0.6 = 0.084, this joins the feet of both arms to the top of the
        // pole.
        Place bend(m, {0, 0.5f, 0}, {0, 0, 0}, {1.0f, 0.6f, 1.0f});
        m.Sphere(0.14f, 5, 10, Rgb(0xE53935));
    }
    return m;
}

MeshBuilder MakeGroundMesh() {
    MeshBuilder m;
    Place below(m, {0, -0.03f, 0});
    m.Disc(80.0f, 32, Rgb(0x5D6D4E));
    return m;
}
