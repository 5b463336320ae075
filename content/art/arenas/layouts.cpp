#include "content/art/arenas/layouts.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/art/arenas/props.h"

namespace {

constexpr float Pi = 3.14159265f;

// A few prebuilt versions of each piece, so fifty arenas reuse them instead of rebuilding.
struct Kit {
    std::vector<MeshBuilder> pieces;
    int Add(const std::function<void(MeshBuilder&)>& newBuild) {
        MeshBuilder piece;
        newBuild(piece);
        pieces.push_back(std::move(piece));
        return static_cast<int>(pieces.size()) - 1;
    }
};

struct ThemeKit {
    std::vector<int> big, medium, small;  // indices into Kit::pieces
};

// Scenery is laid out with the camera's side of the arena toward +z (the near half, z > 0, stays clear) and
// then turned as a whole so that +z points at the camera (content/scene/world_objects.cpp): yaw of the
// camera's direction seen from the monster, (-3.4, -6.5) on the floor.
constexpr float kTowardCameraDegrees = -152.39f;
// Props stand at least this far round from the camera's direction, so even a wide one keeps off the near
// half.
constexpr float kNearClearDegrees = 105.0f;

// A spot on either side, at least newClearDegrees round from the camera's direction seen from the monster.
glm::vec2 SpotOutside(PropRandom& newRandom, float newMinRadius, float newMaxRadius, float newClearDegrees) {
    const float open = newClearDegrees * Pi / 180.0f;
    const float side = newRandom.Range(0, 1) < 0.5f ? -1.0f : 1.0f;
    const float angle = side * newRandom.Range(open, Pi);
    const float radius = newRandom.Range(newMinRadius, newMaxRadius);
    return {std::sin(angle) * radius, std::cos(angle) * radius};
}

// A spot behind or beside the monster, never inside the gun rings; newOpenDegrees widens the clear wedge
// around the camera's direction further.
glm::vec2 Spot(PropRandom& newRandom, float newMinRadius, float newMaxRadius, float newOpenDegrees = 0.0f) {
    return SpotOutside(newRandom, newMinRadius, newMaxRadius, std::max(newOpenDegrees, kNearClearDegrees));
}

// A spot for a flat mark on the floor: anywhere but the wedge straight in front of the monster.
glm::vec2 FloorSpot(PropRandom& newRandom, float newMinRadius, float newMaxRadius) {
    return SpotOutside(newRandom, newMinRadius, newMaxRadius, 20.0f);
}

// Adds a piece at a spot, turned to face the arena's centre (plus a little jitter).
void Put(MeshBuilder& newArena, const MeshBuilder& newPiece, glm::vec2 newAt, PropRandom& newRandom,
         float newJitter = 25.0f, float newScale = 1.0f) {
    const float yaw = std::atan2(-newAt.x, -newAt.y) * 180.0f / Pi + newRandom.Range(-newJitter, newJitter);
    Place p(newArena, {newAt.x, 0, newAt.y}, {0, yaw, 0}, glm::vec3(newScale));
    newArena.Append(newPiece);
}

void Scatter(MeshBuilder& newArena, const Kit& newKit, const std::vector<int>& newChoices, int newCount,
             PropRandom& newRandom, float newMin, float newMax, float newJitter = 25.0f) {
    for (int i = 0; i < newCount; ++i) {
        const int piece =
            newChoices[static_cast<std::size_t>(newRandom.Pick(static_cast<int>(newChoices.size())))];
        Put(newArena, newKit.pieces[static_cast<std::size_t>(piece)], Spot(newRandom, newMin, newMax),
            newRandom, newJitter);
    }
}

// Round flat marks on the floor (puddles, stains, patches), just above it.
void Patches(MeshBuilder& newArena, PropRandom& newRandom, int newCount, glm::vec4 newColour, float newMin,
             float newMax, float newSize) {
    for (int i = 0; i < newCount; ++i) {
        const glm::vec2 at = FloorSpot(newRandom, newMin, newMax);
        const float s = newRandom.Range(newSize * 0.5f, newSize);
        Place p(newArena, {at.x, 0.015f, at.y}, {0, newRandom.Range(0, 360), 0},
                {s, 1.0f, s * newRandom.Range(0.6f, 1.0f)});
        newArena.Disc(1.0f, 10, newColour);
    }
}

void Floor(MeshBuilder& newArena, glm::vec4 newColour, glm::vec4 newRim) {
    newArena.Disc(30.0f, 32, newColour);
    Place rim(newArena, {0, 0.005f, 0});
    newArena.Annulus(2.3f, 2.6f, 32, newRim);  // the gun circle
}

void City(MeshBuilder& a, const Kit& kit, const ThemeKit& t, int newVariant, PropRandom& r) {
    Floor(a, Rgb(0x4A4E57), Rgb(0x6B7080));
    {
        // A street crossing behind the monster, with dashed yellow lines.
        Place road(a, {0, 0.008f, -5.5f - 0.3f * static_cast<float>(newVariant % 3)});
        a.Quad({-30, 0, -1.6f}, {-30, 0, 1.6f}, {30, 0, 1.6f}, {30, 0, -1.6f}, Rgb(0x33363D));
        for (float x = -14.0f; x < 14.0f; x += 2.0f)
            a.Quad({x, 0.004f, -0.08f}, {x, 0.004f, 0.08f}, {x + 1.0f, 0.004f, 0.08f},
                   {x + 1.0f, 0.004f, -0.08f}, Rgb(0xFFD600));
    }
    for (int i = 0; i < 7 + newVariant % 3; ++i) {
        const glm::vec2 at = Spot(r, 10.0f, 14.0f, 75.0f);
        Put(a,
            kit.pieces[static_cast<std::size_t>(
                t.big[static_cast<std::size_t>(r.Pick(static_cast<int>(t.big.size())))])],
            at, r, 8.0f);
    }
    Scatter(a, kit, t.medium, 3 + newVariant % 3, r, 4.2f, 8.0f, 60.0f);
    Scatter(a, kit, t.small, 6 + newVariant % 4, r, 3.5f, 9.0f, 180.0f);
    Patches(a, r, 3 + newVariant % 3, Rgb(0x7B1F1F), 3.0f, 9.0f, 0.8f);  // stains of the infected
    Patches(a, r, 2, Rgb(0x8BC34A), 4.0f, 9.0f, 0.6f);                   // and their slime
}

void Beach(MeshBuilder& a, const Kit& kit, const ThemeKit& t, int newVariant, PropRandom& r) {
    Floor(a, Rgb(0xF2D7A0), Rgb(0xE0B872));
    const float shore = -6.0f - static_cast<float>(newVariant % 3);
    {
        Place sea(a, {0, 0.01f, 0});
        a.Quad({-40, 0, shore - 60.0f}, {-40, 0, shore}, {40, 0, shore}, {40, 0, shore - 60.0f},
               Rgb(0x29B6F6));
        a.Quad({-40, 0.002f, shore - 0.4f}, {-40, 0.002f, shore + 0.3f}, {40, 0.002f, shore + 0.3f},
               {40, 0.002f, shore - 0.4f}, Rgb(0xE1F5FE));  // foam line
        a.Quad({-40, 0.001f, shore - 12.0f}, {-40, 0.001f, shore - 3.0f}, {40, 0.001f, shore - 3.0f},
               {40, 0.001f, shore - 12.0f}, Rgb(0x0288D1));  // deeper water
    }
    for (int i = 0; i < 6 + newVariant % 3; ++i) {
        // Palms stand on the sand: draw spots until one lies on the beach side of the shore line.
        glm::vec2 at = Spot(r, 6.0f, 12.0f, 70.0f);
        for (int tries = 0; tries < 12 && at.y < shore + 1.0f; ++tries) at = Spot(r, 6.0f, 12.0f, 70.0f);
        if (at.y < shore + 1.0f) continue;
        Put(a,
            kit.pieces[static_cast<std::size_t>(
                t.big[static_cast<std::size_t>(r.Pick(static_cast<int>(t.big.size())))])],
            at, r, 180.0f);
    }
    Scatter(a, kit, t.medium, 3 + newVariant % 2, r, 4.8f, 7.5f, 180.0f);
    Scatter(a, kit, t.small, 7 + newVariant % 4, r, 3.8f, 8.0f, 180.0f);
}

void Hospital(MeshBuilder& a, const Kit& kit, const ThemeKit& t, int newVariant, PropRandom& r) {
    Floor(a, Rgb(0x9FB3BC), Rgb(0x4DB6AC));
    {
        // Checkered tiles over the ward floor.
        const glm::vec4 tile = newVariant % 2 ? Rgb(0xC8E6E3) : Rgb(0xCFDDEA);
        for (int x = -8; x < 8; ++x)
            for (int z = -9; z < 5; ++z) {
                if ((x + z) % 2 == 0) continue;
                const float x0 = static_cast<float>(x) * 1.2f, z0 = static_cast<float>(z) * 1.2f;
                a.Quad({x0, 0.006f, z0}, {x0, 0.006f, z0 + 1.2f}, {x0 + 1.2f, 0.006f, z0 + 1.2f},
                       {x0 + 1.2f, 0.006f, z0}, tile);
            }
    }
    {
        const float back = -10.5f - 0.5f * static_cast<float>(newVariant % 3);
        Place wall(a, {0, 0, back});
        a.Append(kit.pieces[static_cast<std::size_t>(t.big[0])]);
    }
    for (float side : {-1.0f, 1.0f}) {
        // The side walls run from the back wall to level with the monster, not past it toward the camera.
        Place wall(a, {10.5f * side, 0, -5.25f}, {0, -90.0f * side, 0});
        a.Append(kit.pieces[static_cast<std::size_t>(t.big[1])]);
    }
    Scatter(a, kit, t.medium, 4 + newVariant % 3, r, 4.2f, 8.5f, 20.0f);
    Scatter(a, kit, t.small, 5 + newVariant % 3, r, 3.5f, 8.5f, 180.0f);
    Patches(a, r, 3 + newVariant % 2, Rgb(0xB71C1C), 3.0f, 8.0f, 0.7f);
}

void Forest(MeshBuilder& a, const Kit& kit, const ThemeKit& t, int newVariant, PropRandom& r) {
    Floor(a, Rgb(0x3E5F2E), Rgb(0x5B7F3A));
    Patches(a, r, 6, Rgb(0x4E342E), 3.5f, 12.0f, 1.4f);  // bare earth
    Patches(a, r, 5, Rgb(0x2E4A22), 3.0f, 10.0f, 1.8f);  // dark moss
    for (int i = 0; i < 12 + newVariant % 4; ++i)
        Put(a,
            kit.pieces[static_cast<std::size_t>(
                t.big[static_cast<std::size_t>(r.Pick(static_cast<int>(t.big.size())))])],
            Spot(r, 6.5f, 15.0f, 55.0f), r, 180.0f);
    Scatter(a, kit, t.medium, 4 + newVariant % 3, r, 4.4f, 8.0f, 180.0f);
    Scatter(a, kit, t.small, 8 + newVariant % 4, r, 3.8f, 9.0f, 180.0f);
}

void Factory(MeshBuilder& a, const Kit& kit, const ThemeKit& t, int newVariant, PropRandom& r) {
    Floor(a, Rgb(0x8A8F98), Rgb(0x6E737C));
    {
        // Hazard stripes around the gun circle.
        Place ring(a, {0, 0.01f, 0});
        for (int i = 0; i < 24; ++i) {
            const float a0 = 2.0f * Pi * static_cast<float>(i) / 24.0f,
                        a1 = 2.0f * Pi * static_cast<float>(i + 1) / 24.0f;
            const glm::vec4 colour = i % 2 ? Rgb(0x212121) : Rgb(0xFFD600);
            a.Quad({std::sin(a0) * 2.7f, 0, std::cos(a0) * 2.7f},
                   {std::sin(a0) * 3.0f, 0, std::cos(a0) * 3.0f},
                   {std::sin(a1) * 3.0f, 0, std::cos(a1) * 3.0f},
                   {std::sin(a1) * 2.7f, 0, std::cos(a1) * 2.7f}, colour);
        }
    }
    Patches(a, r, 3 + newVariant % 3, Rgb(0x76FF03), 3.5f, 9.0f, 0.8f);  // toxic spills
    for (int i = 0; i < 3 + newVariant % 2; ++i)
        Put(a,
            kit.pieces[static_cast<std::size_t>(
                t.big[static_cast<std::size_t>(r.Pick(static_cast<int>(t.big.size())))])],
            Spot(r, 10.0f, 15.0f, 80.0f), r, 20.0f);
    Scatter(a, kit, t.medium, 3 + newVariant % 3, r, 4.5f, 9.0f, 30.0f);
    Scatter(a, kit, t.small, 7 + newVariant % 4, r, 3.2f, 8.0f, 180.0f);
}

}  // namespace

struct ArenaPieces {
    Kit kit;
    ThemeKit city, beach, hospital, forest, factory;
};

std::shared_ptr<const ArenaPieces> MakeArenaPieces() {
    auto pieces = std::make_shared<ArenaPieces>();
    Kit& kit = pieces->kit;
    ThemeKit &city = pieces->city, &beach = pieces->beach, &hospital = pieces->hospital,
             &forest = pieces->forest, &factory = pieces->factory;
    PropRandom shapes(7);
    for (int v = 0; v < 6; ++v)
        city.big.push_back(kit.Add([&](MeshBuilder& m) { Props::Building(m, shapes, v); }));
    for (int v = 0; v < 3; ++v) city.medium.push_back(kit.Add([v](MeshBuilder& m) { Props::Car(m, v); }));
    city.medium.push_back(kit.Add(Props::Barricade));
    city.small = {kit.Add(Props::StreetLamp), kit.Add(Props::TrafficCone), kit.Add(Props::TrafficCone),
                  kit.Add(Props::Hydrant)};

    for (int v = 0; v < 3; ++v)
        beach.big.push_back(kit.Add([&](MeshBuilder& m) { Props::PalmTree(m, shapes); }));
    beach.big.push_back(kit.Add(Props::LifeguardTower));
    for (int v = 0; v < 3; ++v)
        beach.medium.push_back(kit.Add([v](MeshBuilder& m) { Props::Umbrella(m, v); }));
    beach.small = {kit.Add([&](MeshBuilder& m) { Props::Rock(m, shapes, 0x9E9E9E); }),
                   kit.Add([&](MeshBuilder& m) { Props::Rock(m, shapes, 0xBCAAA4); }),
                   kit.Add(Props::BeachBall), kit.Add(Props::Shell), kit.Add(Props::Shell)};

    hospital.big = {kit.Add([](MeshBuilder& m) { Props::HospitalWall(m, 22.0f); }),
                    kit.Add([](MeshBuilder& m) { Props::HospitalWall(m, 10.5f); })};
    hospital.medium = {kit.Add(Props::Bed), kit.Add(Props::Bed),
                       kit.Add([](MeshBuilder& m) { Props::Cabinet(m, 0); }),
                       kit.Add([](MeshBuilder& m) { Props::Cabinet(m, 1); })};
    hospital.small = {kit.Add(Props::IvStand), kit.Add(Props::Wheelchair), kit.Add(Props::MedicalCrate)};

    for (int v = 0; v < 4; ++v)
        forest.big.push_back(kit.Add([&](MeshBuilder& m) { Props::PineTree(m, shapes); }));
    forest.big.push_back(kit.Add([&](MeshBuilder& m) { Props::DeadTree(m, shapes); }));
    forest.medium = {kit.Add(Props::Log), kit.Add([&](MeshBuilder& m) { Props::Bush(m, shapes); }),
                     kit.Add([&](MeshBuilder& m) { Props::Bush(m, shapes); }), kit.Add(Props::Gravestone)};
    forest.small = {kit.Add([&](MeshBuilder& m) { Props::Mushroom(m, shapes); }),
                    kit.Add([&](MeshBuilder& m) { Props::Mushroom(m, shapes); }),
                    kit.Add([&](MeshBuilder& m) { Props::Rock(m, shapes, 0x757575); })};

    factory.big = {kit.Add(Props::Tank), kit.Add(Props::Chimney),
                   kit.Add([](MeshBuilder& m) { Props::PipeRun(m, 6.0f); })};
    factory.medium = {kit.Add(Props::Machine), kit.Add(Props::Crate), kit.Add(Props::Crate)};
    for (int v = 0; v < 4; ++v)
        factory.small.push_back(kit.Add([v](MeshBuilder& m) { Props::Barrel(m, v); }));

    return pieces;
}

MeshBuilder MakeArenaMesh(const ArenaPieces& newPieces, int newNumber) {
    using Layout = void (*)(MeshBuilder&, const Kit&, const ThemeKit&, int, PropRandom&);
    const Layout layouts[5] = {City, Beach, Hospital, Forest, Factory};
    const ThemeKit* themes[5] = {&newPieces.city, &newPieces.beach, &newPieces.hospital, &newPieces.forest,
                                 &newPieces.factory};
    const int theme = (newNumber - 1) / 10, variant = (newNumber - 1) % 10;
    PropRandom layout(static_cast<std::uint32_t>(newNumber) * 7919u);
    MeshBuilder arena;
    arena.Reserve(8192, 12288);
    {
        Place turn(arena, {0, 0, 0}, {0, kTowardCameraDegrees, 0});
        layouts[theme](arena, newPieces.kit, *themes[theme], variant, layout);
    }
    return arena;
}

std::vector<MeshBuilder> MakeArenaMeshes() {
    const std::shared_ptr<const ArenaPieces> pieces = MakeArenaPieces();
    std::vector<MeshBuilder> arenas;
    arenas.reserve(ArenaCount);
    for (int number = 1; number <= ArenaCount; ++number) arenas.push_back(MakeArenaMesh(*pieces, number));
    return arenas;
}
