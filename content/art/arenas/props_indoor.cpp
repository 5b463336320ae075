// Scenery for the hospital wards and the factory floor.
#include <cmath>

#include "content/art/arenas/props.h"
#include "content/art/monsters/parts.h"

using MonsterParts::Blob;

namespace Props {

// The 3.2 high wall is centred at 1.6 so that it rests on y = 0. Its front face lies at z = 0.15,
// where the 0.02 deep stripe centred at 0.16 begins.
void HospitalWall(MeshBuilder& m, float newWidth) {
    {
        Place wall(m, {0, 1.6f, 0});
        m.Box({newWidth, 3.2f, 0.3f}, Rgb(0xB2DFDB));
    }
    {
        Place stripe(m, {0, 0.5f, 0.16f});
        m.Box({newWidth, 0.18f, 0.02f}, Rgb(0x26A69A));
    }
    // One window per full 2.2 units, centred in equal shares of the width: a width of 7 gives 3,
    // at x = -2.33, 0 and 2.33. Below 2.2 the count is 0, so the loop and its division by the
    // count never run.
    const int windows = static_cast<int>(newWidth / 2.2f);
    for (int i = 0; i < windows; ++i) {
        const float x =
            -newWidth * 0.5f + (static_cast<float>(i) + 0.5f) * newWidth / static_cast<float>(windows);
        Place w(m, {x, 1.9f, 0.16f});
        m.Box({1.0f, 1.0f, 0.04f}, Rgb(0x263238));
        // Still inside the window's Place, so the bars are offset from the pane and end up at z =
        // 0.19, in front of the glass.
        Place bar(m, {0, 0, 0.03f});
        m.Box({0.06f, 1.0f, 0.03f}, Rgb(0xECEFF1));
        m.Box({1.0f, 0.06f, 0.03f}, Rgb(0xECEFF1));
    }
}

void Bed(MeshBuilder& m) {
    {
        Place frame(m, {0, 0.45f, 0});
        m.Box({0.9f, 0.12f, 1.9f}, Rgb(0xCFD8DC));
    }
    {
        Place mattress(m, {0, 0.58f, 0});
        m.Box({0.85f, 0.16f, 1.85f}, Rgb(0xFFFFFF));
    }
    {
        // Slightly wider than the mattress and 0.02 higher, so the sheet covers it; it starts at z
        // = -0.25 and leaves the pillow end bare.
        Place sheet(m, {0, 0.62f, 0.3f});
        m.Box({0.88f, 0.12f, 1.1f}, Rgb(0x81D4FA));
    }
    Blob(m, {0, 0.7f, -0.7f}, {0.3f, 0.08f, 0.18f}, Rgb(0xFFFFFF));
    {
        Place head(m, {0, 0.7f, -0.95f});
        m.Box({0.9f, 0.6f, 0.06f}, Rgb(0x90A4AE));
    }
    for (float x : {-0.4f, 0.4f})
        for (float z : {-0.9f, 0.9f}) {
            Place leg(m, {x, 0.2f, z});
            m.Box({0.06f, 0.4f, 0.06f}, Rgb(0x78909C));
        }
}

void IvStand(MeshBuilder& m) {
    {
        Place base(m, {0, 0.02f, 0});
        m.Cylinder(0.3f, 0.3f, 0.04f, 5, Rgb(0x90A4AE));
    }
    m.Cylinder(0.025f, 0.025f, 1.8f, 5, Rgb(0xB0BEC5));
    Place bag(m, {0.12f, 1.55f, 0});
    m.Box({0.16f, 0.26f, 0.05f}, Rgb(0xE53935));
}

void Cabinet(MeshBuilder& m, int newVariant) {
    const glm::vec4 body = newVariant % 2 ? Rgb(0xECEFF1) : Rgb(0xB3E5FC);
    {
        Place box(m, {0, 0.8f, 0});
        m.Box({0.9f, 1.6f, 0.5f}, body);
    }
    // Centres at 0.35, 0.85 and 1.35 with fronts 0.4 high leave gaps of 0.1, and the top drawer
    // ends at 1.55, under the body's 1.6. A fourth would need a taller body.
    for (int i = 0; i < 3; ++i) {
        Place drawer(m, {0, 0.35f + 0.5f * static_cast<float>(i), 0.26f});
        m.Box({0.8f, 0.4f, 0.02f}, Tint(body, -0.1f));
    }
    Place sign(m, {0, 1.3f, 0.28f});
    m.Box({0.08f, 0.26f, 0.02f}, Rgb(0xE53935));
    m.Box({0.26f, 0.08f, 0.02f}, Rgb(0xE53935));
}

void Wheelchair(MeshBuilder& m) {
    for (float x : {-0.32f, 0.32f}) {
        // The quarter turn about z stands the ring upright with its axle along x.
        Place wheel(m, {x, 0.32f, -0.05f}, {0, 0, 90});
        m.Torus(0.3f, 0.03f, 12, 4, Rgb(0x424242));
    }
    {
        Place seat(m, {0, 0.5f, 0});
        m.Box({0.55f, 0.06f, 0.5f}, Rgb(0x1565C0));
    }
    Place back(m, {0, 0.8f, -0.25f});
    m.Box({0.55f, 0.55f, 0.05f}, Rgb(0x1565C0));
}

void MedicalCrate(MeshBuilder& m) {
    {
        Place box(m, {0, 0.3f, 0});
        m.Box({0.7f, 0.6f, 0.5f}, Rgb(0xFFFFFF));
    }
    Place sign(m, {0, 0.32f, 0.26f});
    m.Box({0.12f, 0.36f, 0.02f}, Rgb(0xE53935));
    m.Box({0.36f, 0.12f, 0.02f}, Rgb(0xE53935));
}

void Barrel(MeshBuilder& m, int newVariant) {
    static constexpr std::uint32_t paints[] = {0xFBC02D, 0x388E3C, 0x1565C0, 0xD84315};
    // The remainder picks the paint, so 5 gives the same barrel as 1. The variant must not be
    // negative, or the index falls before the table.
    const glm::vec4 paint = Rgb(paints[newVariant % 4]);
    m.Cylinder(0.35f, 0.35f, 1.0f, 10, paint);
    for (float y : {0.25f, 0.75f}) {
        Place ring(m, {0, y, 0});
        m.Torus(0.355f, 0.03f, 10, 3, Tint(paint, -0.35f));
    }
    Place top(m, {0, 1.0f, 0});
    m.Disc(0.3f, 10, newVariant % 4 == 1 ? Rgb(0x76FF03) : Tint(paint, -0.2f));  // green ones glow with waste
}

void Crate(MeshBuilder& m) {
    const glm::vec4 wood = Rgb(0xA1887F), slat = Rgb(0x795548);
    {
        Place box(m, {0, 0.45f, 0});
        m.Box({0.9f, 0.9f, 0.9f}, wood);
    }
    for (float side : {-1.0f, 1.0f}) {
        Place diagonal(m, {0, 0.45f, 0.46f * side}, {0, 0, 45});
        m.Box({1.1f, 0.1f, 0.03f}, slat);
    }
}

void Tank(MeshBuilder& m) {
    m.Cylinder(1.0f, 1.0f, 3.0f, 14, Rgb(0xB0BEC5));
    {
        // A unit sphere flattened to 0.45 is centred on the rim: its upper half is the dome, up to
        // y = 3.45, and its lower half is hidden in the tank.
        Place dome(m, {0, 3.0f, 0}, {0, 0, 0}, {1.0f, 0.45f, 1.0f});
        m.Sphere(1.0f, 5, 14, Rgb(0x90A4AE));
    }
    {
        Place band(m, {0, 1.5f, 0});
        m.Cylinder(1.02f, 1.02f, 0.4f, 14, Rgb(0xFBC02D), false);
    }
    for (int i = 0; i < 4; ++i) {  // hazard marks
        // Turn first, then move out: the second Place works in the turned frame, so the marks land
        // a quarter turn apart around the band. Swapped, all four would sit at the front.
        Place mark(m, {0, 1.7f, 0}, {0, 90.0f * static_cast<float>(i), 0});
        Place out(m, {0, 0, 1.03f});
        m.Box({0.3f, 0.3f, 0.02f}, Rgb(0x212121));
    }
}

void Chimney(MeshBuilder& m) {
    m.Cylinder(0.7f, 0.5f, 7.0f, 10, Rgb(0x8D6E63));
    for (float y : {5.8f, 6.4f}) {
        Place band(m, {0, y, 0});
        // The stack has narrowed to about 0.53 here, so a band of 0.58 to 0.56 stays outside it.
        m.Cylinder(0.58f, 0.56f, 0.3f, 10, y > 6.0f ? Rgb(0xFFFFFF) : Rgb(0xE53935), false);
    }
    Blob(m, {0.2f, 7.5f, 0}, glm::vec3(0.6f), Rgb(0x9E9E9E), glm::vec3(0.0f), 5);  // a puff of smoke
    Blob(m, {0.7f, 8.1f, 0}, glm::vec3(0.8f), Rgb(0xBDBDBD), glm::vec3(0.0f), 5);
}

void PipeRun(MeshBuilder& m, float newLength) {
    const glm::vec4 pipe = Rgb(0x78909C);
    m.Tube({-newLength * 0.5f, 1.6f, 0}, {newLength * 0.5f, 1.6f, 0}, 0.18f, 0.18f, 8, pipe);
    m.Tube({-newLength * 0.5f, 1.0f, 0}, {newLength * 0.5f, 1.0f, 0}, 0.12f, 0.12f, 8, Rgb(0x4CAF50));
    // Posts start at the left end and step by 1.5: a length of 6 gives 5 posts, the last at the
    // right end, while 4 gives 3, the last 1 unit short of it.
    for (float x = -newLength * 0.5f; x <= newLength * 0.5f; x += 1.5f) {
        Place post(m, {x, 0.9f, 0});
        m.Box({0.12f, 1.8f, 0.12f}, Rgb(0x455A64));
        // Offset from the post's centre at 0.9, so the valve sits at 1.6, level with the upper
        // pipe and just in front of it.
        Place valve(m, {0, 0.7f, 0.2f}, {90, 0, 0});
        m.Torus(0.1f, 0.025f, 8, 3, Rgb(0xE53935));
    }
}

void Machine(MeshBuilder& m) {
    {
        Place body(m, {0, 0.8f, 0});
        m.Box({1.6f, 1.6f, 1.0f}, Rgb(0x546E7A));
    }
    {
        Place panel(m, {0, 1.0f, 0.51f});
        m.Box({1.0f, 0.6f, 0.02f}, Rgb(0x263238));
    }
    static constexpr std::uint32_t lamps[] = {0xFF1744, 0xFFEA00, 0x00E676};
    for (int i = 0; i < 3; ++i)
        Blob(m, {-0.3f + 0.3f * static_cast<float>(i), 1.1f, 0.53f}, glm::vec3(0.07f), Rgb(lamps[i]),
             glm::vec3(0.0f), 4);
    for (int i = 0; i < 5; ++i) {  // hazard stripes along the base
        // Tilted, each stripe is about 0.28 wide, so a spacing of 0.32 keeps them apart.
        Place stripe(m, {-0.64f + 0.32f * static_cast<float>(i), 0.12f, 0.51f}, {0, 0, 45});
        m.Box({0.1f, 0.3f, 0.02f}, i % 2 ? Rgb(0x212121) : Rgb(0xFFD600));
    }
}

}  // namespace Props
