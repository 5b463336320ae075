// Meshes made by code: well-formed for any renderer, and shaped for the arena (monsters on the ground and
// clear of the gun rings, bosses the tallest of their block).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/arenas/layouts.h"
#include "content/art/guns/meshes.h"
#include "content/art/items.h"
#include "content/art/monsters/looks.h"
#include "content/art/register.h"

namespace {

struct Named {
    std::string name;
    MeshBuilder mesh;
};

std::vector<Named> AllMeshes() {
    std::vector<Named> all;
    for (int i = 0; i < MonsterLookCount; ++i)
        all.push_back({"monster " + std::to_string(i), MakeMonsterMesh(i)});
    for (int i = 0; i < GunLookCount; ++i) all.push_back({"gun " + std::to_string(i), MakeGunMesh(i)});
    std::vector<MeshBuilder> arenas = MakeArenaMeshes();
    for (std::size_t i = 0; i < arenas.size(); ++i)
        all.push_back({"arena " + std::to_string(i + 1), arenas[i]});
    all.push_back({"gun base", MakeGunBaseMesh()});
    all.push_back({"bullet", MakeBulletMesh()});
    all.push_back({"grenade", MakeGrenadeMesh()});
    all.push_back({"coin", MakeCoinMesh()});
    all.push_back({"collector", MakeCollectorMesh()});
    all.push_back({"ground", MakeGroundMesh()});
    return all;
}

const std::vector<Named>& Meshes() {
    static const std::vector<Named> all = AllMeshes();
    return all;
}

TEST(ArtMeshes, AreWellFormed) {
    for (const Named& each : Meshes()) {
        const std::shared_ptr<Mesh> mesh = ToMesh(each.mesh, each.name);
        const std::size_t count = mesh->positions.size();
        ASSERT_GT(count, 0u) << each.name;
        ASSERT_EQ(mesh->normals.size(), count) << each.name;
        ASSERT_EQ(mesh->colors.size(), count) << each.name;
        ASSERT_EQ(mesh->indices.size() % 3, 0u) << each.name;
        const auto beyond = std::find_if(mesh->indices.begin(), mesh->indices.end(),
                                         [count](std::uint32_t newIndex) { return newIndex >= count; });
        EXPECT_EQ(beyond, mesh->indices.end()) << each.name << ": index past the vertices";
        for (std::size_t v = 0; v < count; ++v) {
            const Vec3 p = mesh->positions[v], n = mesh->normals[v];
            const ColorRGBA c = mesh->colors[v];
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                << each.name << " vertex " << v;
            ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-3f) << each.name << " normal " << v;
            ASSERT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 && c.a == 1.0f)
                << each.name << " colour " << v;
        }
    }
}

// Faces wind one way throughout (the engine's clockwise-from-the-front order in its left-handed frame): the
// normal that the winding implies agrees with the stored normals. A mirrored or inside-out part fails this.
TEST(ArtMeshes, WindingAgreesWithNormals) {
    for (const Named& each : Meshes()) {
        const auto& p = each.mesh.Positions();
        const auto& n = each.mesh.Normals();
        const auto& idx = each.mesh.Indices();
        int faces = 0, against = 0;
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const glm::vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
            if (glm::length(face) < 1e-7f) continue;
            ++faces;
            if (glm::dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]) <= 0.0f) ++against;
        }
        EXPECT_GT(faces, 0) << each.name;
        EXPECT_EQ(against, 0) << each.name << ": " << against << " of " << faces
                              << " faces wound the wrong way";
    }
}

struct Extent {
    float bottom = 1e9f, top = -1e9f;
    float reachLowRing = 0.0f, reachHighRing = 0.0f;  // horizontal reach at the two gun-ring heights
};

Extent Measure(const MeshBuilder& newMesh) {
    Extent e;
    for (const glm::vec3& p : newMesh.Positions()) {
        e.bottom = std::min(e.bottom, p.y);
        e.top = std::max(e.top, p.y);
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        if (p.y > 1.25f && p.y < 1.75f) e.reachLowRing = std::max(e.reachLowRing, r);
        if (p.y > 2.25f && p.y < 2.75f) e.reachHighRing = std::max(e.reachHighRing, r);
    }
    return e;
}

// Guns stand on a ring of radius 1.25 at height 1.5 and, from the sixth on, of radius 1 at height 2.5.
TEST(ArtMeshes, MonstersStandOnTheGroundClearOfTheGuns) {
    for (int i = 0; i < MonsterLookCount; ++i) {
        const Extent e = Measure(MakeMonsterMesh(i));
        EXPECT_GT(e.bottom, -0.05f) << "monster " << i << " sinks into the ground";
        EXPECT_LT(e.bottom, 0.3f) << "monster " << i << " floats";
        EXPECT_GT(e.top, 1.4f) << "monster " << i;
        EXPECT_LT(e.top, 3.5f) << "monster " << i;
        EXPECT_LT(e.reachLowRing, 1.1f) << "monster " << i << " reaches into the lower gun ring";
        EXPECT_LT(e.reachHighRing, 0.85f) << "monster " << i << " reaches into the upper gun ring";
    }
}

// Scenery leaves the ring of guns and the monster free: nothing above the floor inside radius 2.6.
TEST(ArtMeshes, ArenaPropsStayOutsideTheGunCircle) {
    const std::vector<MeshBuilder> arenas = MakeArenaMeshes();
    for (std::size_t i = 0; i < arenas.size(); ++i) {
        float nearest = 1e9f;
        for (const glm::vec3& p : arenas[i].Positions())
            if (p.y > 0.05f) nearest = std::min(nearest, std::sqrt(p.x * p.x + p.z * p.z));
        EXPECT_GT(nearest, 2.6f) << "arena " << i + 1;
    }
}

TEST(ArtMeshes, EachBossIsTheTallestOfItsBlock) {
    for (int block = 0; block < 5; ++block) {
        const float boss = Measure(MakeMonsterMesh(block * 10 + 9)).top;
        for (int i = block * 10; i < block * 10 + 9; ++i)
            EXPECT_GT(boss, Measure(MakeMonsterMesh(i)).top) << "boss of block " << block << " against " << i;
    }
}

TEST(ArtMeshes, GunsDifferInShapeOrSize) {
    std::vector<std::pair<std::size_t, float>> looks;
    for (int i = 0; i < GunLookCount; ++i) {
        const MeshBuilder gun = MakeGunMesh(i);
        float front = -1e9f, back = 1e9f;
        for (const glm::vec3& p : gun.Positions()) {
            front = std::max(front, p.z);
            back = std::min(back, p.z);
        }
        looks.emplace_back(gun.VertexCount(), front - back);
    }
    for (int a = 0; a < GunLookCount; ++a)
        for (int b = a + 1; b < GunLookCount; ++b)
            EXPECT_NE(looks[a], looks[b]) << "guns " << a << " and " << b;
}

}  // namespace
