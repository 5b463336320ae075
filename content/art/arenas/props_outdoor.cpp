// Scenery for the open-air arenas: city streets, the beach and the forest.
#include <cmath>

#include "content/art/arenas/props.h"
#include "content/art/monsters/parts.h"

using MonsterParts::Blob;
using MonsterParts::Limb;

// An xorshift step mixes the state, which must not be 0, since 0 maps to itself; the constructor's
// + 1 gives seed 0 a state of 1. The remainder runs from 0 to 99999 and is divided by 99999, so
// both ends can come out. Each call moves the state on, so adding, dropping or reordering calls
// changes whatever is drawn after it.
float PropRandom::Range(float newMin, float newMax) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return newMin + (newMax - newMin) * static_cast<float>(state % 100000u) / 99999.0f;
}

// Range can return newCount itself, so that case is folded into the last index: for 4, a draw of
// 4.0 gives 3. The count must be at least 1; a count of 0 returns -1.
int PropRandom::Pick(int newCount) {
    const int value = static_cast<int>(Range(0.0f, static_cast<float>(newCount)));
    return value < newCount ? value : newCount - 1;
}

namespace Props {

namespace {

constexpr float TwoPi = 6.2831853f;

void Wheel(MeshBuilder& m, glm::vec3 newAt) {
    Place p(m, newAt, {0, 0, 90});
    m.Cylinder(0.2f, 0.2f, 0.16f, 10, Rgb(0x212121));
}

}  // namespace

void Building(MeshBuilder& m, PropRandom& r, int newVariant) {
    static constexpr std::uint32_t walls[] = {0xE57373, 0x64B5F6, 0xFFD54F, 0x81C784, 0xBA68C8, 0xA1887F};
    const glm::vec4 wall = Rgb(walls[newVariant % 6]);
    const float width = r.Range(2.2f, 3.6f), depth = r.Range(2.0f, 3.0f);
    // 2 to 5 floors give heights from 2.6 to 5.9. The 1.1 per floor must match the step between
    // window rows below, or the top row leaves the wall.
    const int floors = 2 + r.Pick(4);
    const float height = 1.1f * static_cast<float>(floors) + 0.4f;
    {
        Place body(m, {0, height * 0.5f, 0});
        m.Box({width, height, depth}, wall);
    }
    {
        Place roof(m, {0, height + 0.1f, 0});
        m.Box({width + 0.2f, 0.2f, depth + 0.2f}, Tint(wall, -0.35f));
    }
    // Windows on the front and the sides facing the arena, some lit, some broken dark.
    const int columns = static_cast<int>(width / 0.8f);
    for (int f = 0; f < floors; ++f) {
        for (int c = 0; c < columns; ++c) {
            // Widths of 2.2 to 3.6 give 2 to 4 columns, never 0, so the division by the count
            // holds. A width of 3.0 puts windows at x = -1, 0 and 1.
            const float x =
                -width * 0.5f + (static_cast<float>(c) + 0.5f) * width / static_cast<float>(columns);
            const float y = 0.9f + 1.1f * static_cast<float>(f);
            // One draw per window, so the size of a building decides how far the random state
            // moves for whatever is built next.
            const glm::vec4 glass = r.Range(0, 1) < 0.3f ? Rgb(0xFFF176) : Rgb(0x263238);
            Place w(m, {x, y, depth * 0.5f + 0.01f});
            m.Box({0.42f, 0.55f, 0.04f}, glass);
        }
    }
    // 0.05 deep against the windows' 0.04, so the door lies in front where it overlaps a ground
    // floor window.
    Place door(m, {0, 0.5f, depth * 0.5f + 0.01f});
    m.Box({0.6f, 1.0f, 0.05f}, Rgb(0x5D4037));
}

void Car(MeshBuilder& m, int newVariant) {
    static constexpr std::uint32_t paints[] = {0xE53935, 0x1E88E5, 0xFDD835, 0x43A047, 0xFB8C00};
    const glm::vec4 paint = Rgb(paints[newVariant % 5]);
    {
        Place body(m, {0, 0.45f, 0});
        m.Box({1.0f, 0.45f, 2.0f}, paint);
    }
    {
        Place cabin(m, {0, 0.85f, -0.1f});
        m.Box({0.9f, 0.4f, 1.1f}, Tint(paint, 0.1f));
    }
    {
        Place glass(m, {0, 0.86f, 0.46f});
        m.Box({0.8f, 0.32f, 0.02f}, Rgb(0x90CAF9));
    }
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.65f, 0.65f}) Wheel(m, {x, 0.2f, z});
    for (float x : {-0.35f, 0.35f}) {
        Place light(m, {x, 0.5f, 1.01f});
        m.Box({0.18f, 0.1f, 0.02f}, Rgb(0xFFF9C4));
    }
}

void StreetLamp(MeshBuilder& m) {
    m.Cylinder(0.08f, 0.06f, 3.0f, 6, Rgb(0x37474F));
    m.Tube({0, 2.9f, 0}, {0.5f, 3.1f, 0}, 0.05f, 0.05f, 5, Rgb(0x37474F));
    Blob(m, {0.55f, 3.0f, 0}, {0.18f, 0.1f, 0.14f}, Rgb(0xFFF59D), glm::vec3(0.0f), 5);
}

void TrafficCone(MeshBuilder& m) {
    {
        Place base(m, {0, 0.02f, 0});
        m.Box({0.45f, 0.04f, 0.45f}, Rgb(0xE65100));
    }
    m.Cylinder(0.17f, 0.03f, 0.6f, 8, Rgb(0xFF6D00));
    Place band(m, {0, 0.28f, 0});
    // The cone has narrowed to about 0.105 at this height and 0.084 at the band's top, so the band
    // tapers with it and stays just outside.
    m.Cylinder(0.11f, 0.09f, 0.09f, 8, Rgb(0xFFFFFF), false);
}

void Barricade(MeshBuilder& m) {
    for (float x : {-0.7f, 0.7f}) {
        Place leg(m, {x, 0.35f, 0});
        m.Box({0.08f, 0.7f, 0.3f}, Rgb(0x616161));
    }
    for (int i = 0; i < 2; ++i) {
        Place board(m, {0, 0.45f + 0.22f * static_cast<float>(i), 0});
        m.Box({1.7f, 0.16f, 0.06f}, i == 0 ? Rgb(0xFFFFFF) : Rgb(0xE53935));
    }
}

void Hydrant(MeshBuilder& m) {
    m.Cylinder(0.14f, 0.12f, 0.5f, 8, Rgb(0xD32F2F));
    Blob(m, {0, 0.52f, 0}, glm::vec3(0.13f), Rgb(0xD32F2F), glm::vec3(0.0f), 5);
    m.Tube({-0.22f, 0.32f, 0}, {0.22f, 0.32f, 0}, 0.05f, 0.05f, 6, Rgb(0xFFCA28));
}

void PalmTree(MeshBuilder& m, PropRandom& r) {
    const float lean = r.Range(-12.0f, 12.0f);
    const float height = r.Range(3.2f, 4.6f);
    const glm::vec4 bark = Rgb(0x8D6E63);
    glm::vec3 top(0.0f);
    for (int i = 0; i < 6; ++i) {  // a trunk of stacked, slightly bending rings
        const float t0 = static_cast<float>(i) / 6.0f, t1 = static_cast<float>(i + 1) / 6.0f;
        // The sideways shift grows with the square of the height share, so the trunk leaves the
        // ground upright and bends more towards the top: a lean of 12 degrees and a height of 4
        // give 0.21 halfway up and 0.83 at the top.
        const glm::vec3 a{std::sin(glm::radians(lean)) * height * t0 * t0, height * t0, 0};
        const glm::vec3 b{std::sin(glm::radians(lean)) * height * t1 * t1, height * t1, 0};
        // Each ring starts 0.01 wider than the one below it ends, which leaves a small step at
        // every joint.
        m.Tube(a, b, 0.2f - 0.02f * static_cast<float>(i), 0.17f - 0.02f * static_cast<float>(i), 6,
               i % 2 ? bark : Tint(bark, -0.15f));
        top = b;
    }
    for (int i = 0; i < 7; ++i) {  // drooping fronds
        // Fronds stand about 0.9 radians apart, so a shift of up to 0.4 loosens the pattern
        // without letting two change places.
        const float angle = TwoPi * static_cast<float>(i) / 7.0f + r.Range(0, 0.4f);
        const glm::vec3 out{std::sin(angle), 0, std::cos(angle)};
        MonsterParts::Wing(m, top, top + out * 1.6f + glm::vec3(0, -0.6f, 0), 0.32f,
                           Rgb(i % 2 ? 0x43A047 : 0x2E7D32));
    }
    for (int i = 0; i < 3; ++i)
        Blob(m, top + glm::vec3(0.12f * std::sin(i * 2.1f), -0.15f, 0.12f * std::cos(i * 2.1f)),
             glm::vec3(0.12f), Rgb(0x6D4C41), glm::vec3(0.0f), 5);
}

void Umbrella(MeshBuilder& m, int newVariant) {
    static constexpr std::uint32_t cloth[] = {0xFF5252, 0x40C4FF, 0xFFEB3B, 0x69F0AE};
    m.Cylinder(0.04f, 0.04f, 2.0f, 6, Rgb(0xFAFAFA));
    Place canopy(m, {0, 1.75f, 0});
    for (int i = 0; i < 8; ++i) {  // alternating panels
        const float a0 = TwoPi * static_cast<float>(i) / 8.0f, a1 = TwoPi * static_cast<float>(i + 1) / 8.0f;
        const glm::vec3 p0{std::sin(a0) * 1.2f, 0, std::cos(a0) * 1.2f},
            p1{std::sin(a1) * 1.2f, 0, std::cos(a1) * 1.2f};
        const glm::vec4 colour = i % 2 ? Rgb(0xFFFFFF) : Rgb(cloth[newVariant % 4]);
        m.Triangle({0, 0.45f, 0}, p0, p1, colour);
        // The same panel wound the other way, 0.01 lower and darker, gives the canopy an underside
        // for views from below.
        m.Triangle({0, 0.44f, 0}, p1, p0, Tint(colour, -0.3f));
    }
}

void Rock(MeshBuilder& m, PropRandom& r, std::uint32_t newColour) {
    const float s = r.Range(0.4f, 1.0f);
    // The centre sits at a quarter of s while the half height is 0.4 to 0.64 of s, so the base
    // sinks below the ground instead of resting on a point.
    Place p(m, {0, s * 0.25f, 0}, {r.Range(-10, 10), r.Range(0, 360), 0},
            {s, s * r.Range(0.5f, 0.8f), s * 0.8f});
    m.Sphere(0.8f, 4, 6, Rgb(newColour), true);
}

void BeachBall(MeshBuilder& m) {
    static constexpr std::uint32_t stripes[] = {0xFF5252, 0xFFFFFF, 0x448AFF, 0xFFEB3B};
    for (int i = 0; i < 4; ++i) {
        Place slice(m, {0, 0.3f, 0}, {0, 90.0f * static_cast<float>(i), 0}, {0.3f, 0.3f, 0.3f});
        m.Box({0.1f, 1.9f, 1.9f}, Rgb(stripes[i]));
    }
    Blob(m, {0, 0.3f, 0}, glm::vec3(0.3f), Rgb(0xFFFFFF));
}

void LifeguardTower(MeshBuilder& m) {
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            m.Tube({x * 1.2f, 0, z * 1.2f}, {x, 1.8f, z}, 0.06f, 0.05f, 5, Rgb(0xFFFFFF));
    {
        Place deck(m, {0, 1.85f, 0});
        m.Box({1.3f, 0.12f, 1.3f}, Rgb(0xFF7043));
    }
    {
        Place hut(m, {0, 2.35f, -0.1f});
        m.Box({1.1f, 0.9f, 0.9f}, Rgb(0xFFCCBC));
    }
    Place roof(m, {0, 2.8f, -0.1f});
    // Four sides and a top radius of 0 make a pyramid, standing on the hut's top at 2.8.
    m.Cylinder(0.9f, 0.0f, 0.5f, 4, Rgb(0xE53935));
}

void Shell(MeshBuilder& m) {
    for (int i = 0; i < 5; ++i) {
        // The five ribs share one centre and differ only in their turn, -40 to 40 degrees in steps
        // of 20, which makes the fan.
        Place rib(m, {0, 0.05f, 0}, {0, -40.0f + 20.0f * static_cast<float>(i), 0}, {0.12f, 0.08f, 0.35f});
        m.Sphere(1.0f, 4, 6, Rgb(i % 2 ? 0xFFCCBC : 0xFFAB91));
    }
}

void PineTree(MeshBuilder& m, PropRandom& r) {
    const float height = r.Range(3.0f, 5.0f);
    m.Cylinder(0.18f, 0.12f, height * 0.3f, 6, Rgb(0x5D4037));
    const glm::vec4 needles = Rgb(r.Range(0, 1) < 0.5f ? 0x1B5E20 : 0x2E7D32);
    for (int i = 0; i < 3; ++i) {
        const float t = static_cast<float>(i);
        // Tiers start at 0.22, 0.44 and 0.66 of the height and each is 0.4 tall, so a tier reaches
        // into the next and hides the gap above the short trunk. The last tip ends at 1.06 of the
        // height: 4.24 for a tree of 4.
        Place tier(m, {0, height * (0.22f + 0.22f * t), 0});
        m.Cylinder(height * (0.3f - 0.07f * t), 0.0f, height * 0.4f, 7,
                   i % 2 ? needles : Tint(needles, 0.1f));
    }
}

void DeadTree(MeshBuilder& m, PropRandom& r) {
    const glm::vec4 bark = Rgb(0x4E342E);
    const float h = r.Range(2.5f, 3.8f);
    m.Tube({0, 0, 0}, {0.1f, h, 0}, 0.22f, 0.08f, 6, bark);
    for (int i = 0; i < 4; ++i) {
        const float y = h * (0.45f + 0.13f * static_cast<float>(i));
        const float a = r.Range(0, TwoPi);
        const glm::vec3 out{std::sin(a), 0, std::cos(a)};
        Limb(m,
             {{0.05f, y, 0},
              glm::vec3(0.05f, y, 0) + out * 0.6f + glm::vec3(0, 0.35f, 0),
              glm::vec3(0.05f, y, 0) + out * 0.9f + glm::vec3(0, 0.8f, 0)},
             0.07f, bark, 0.6f);
    }
}

void Mushroom(MeshBuilder& m, PropRandom& r) {
    const float s = r.Range(0.5f, 1.2f);
    // Scales everything placed below it, so the sizes that follow are those of a mushroom at scale
    // 1.
    Place p(m, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(s));
    m.Cylinder(0.1f, 0.08f, 0.45f, 6, Rgb(0xFFF8E1));
    {
        Place cap(m, {0, 0.45f, 0}, {0, 0, 0}, {0.38f, 0.22f, 0.38f});
        m.Sphere(1.0f, 5, 8, Rgb(0xE53935));
    }
    for (int i = 0; i < 5; ++i) {
        const float a = TwoPi * static_cast<float>(i) / 5.0f;
        Blob(m, {std::sin(a) * 0.22f, 0.58f, std::cos(a) * 0.22f}, glm::vec3(0.05f), Rgb(0xFFFFFF),
             glm::vec3(0.0f), 3);
    }
}

void Log(MeshBuilder& m) {
    {
        // A cylinder grows from its base, so the log starts at x = -0.9 and the turn of -90 lays
        // it out to 0.9.
        Place trunk(m, {-0.9f, 0.25f, 0}, {0, 0, -90});
        m.Cylinder(0.25f, 0.25f, 1.8f, 8, Rgb(0x6D4C41));
    }
    for (float x : {-0.91f, 0.91f}) {
        Place ring(m, {x, 0.25f, 0}, {0, 0, 90});
        m.Cylinder(0.2f, 0.2f, 0.02f, 8, Rgb(0xD7CCC8));
    }
}

void Bush(MeshBuilder& m, PropRandom& r) {
    const glm::vec4 leaf = Rgb(r.Range(0, 1) < 0.5f ? 0x33691E : 0x558B2F);
    for (int i = 0; i < 4; ++i) {
        const float a = TwoPi * static_cast<float>(i) / 4.0f + r.Range(0, 1);
        Blob(m, {std::sin(a) * 0.3f, 0.35f, std::cos(a) * 0.3f}, glm::vec3(r.Range(0.3f, 0.45f)), leaf,
             glm::vec3(0.0f), 5);
    }
}

void Gravestone(MeshBuilder& m) {
    {
        Place stone(m, {0, 0.45f, 0});
        m.Box({0.6f, 0.9f, 0.15f}, Rgb(0x90A4AE));
    }
    {
        // The turn about x lays the cylinder along z. Starting at -0.075 it spans the slab's
        // thickness of 0.15, and its radius of 0.3 is half the slab's width, so it rounds off the
        // top.
        Place top(m, {0, 0.9f, -0.075f}, {90, 0, 0});
        m.Cylinder(0.3f, 0.3f, 0.15f, 10, Rgb(0x90A4AE));
    }
    Place cross(m, {0, 0.6f, 0.08f});
    m.Box({0.08f, 0.35f, 0.02f}, Rgb(0x546E7A));
    m.Box({0.25f, 0.08f, 0.02f}, Rgb(0x546E7A));
}

}  // namespace Props
