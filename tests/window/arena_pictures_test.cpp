// The arenas as the game's camera sees them: the half of the arena between the camera and the monster is
// bare floor, so no scenery stands in front of the guns, the monster or its coins.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/play/window_glfw.h"
#include "content/register.h"
#include "content/scene/parts.h"
#include "platform/engine.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "window/pixels.h"

namespace {

constexpr int Width = 360;
constexpr int Height = 640;
// Anything higher than this above the floor is scenery; floor marks, tiles and roads lie below it.
constexpr float kFloorTop = 0.03f;

// The arena's mesh with only its floor: triangles whose corners all lie on the floor.
std::shared_ptr<Mesh> FloorOnly(const Mesh& newArena) {
    auto floor = std::make_shared<Mesh>(newArena);
    floor->indices.clear();
    for (size_t i = 0; i + 2 < newArena.indices.size(); i += 3) {
        bool flat = true;
        for (size_t k = 0; k < 3; ++k)
            flat = flat && newArena.positions[newArena.indices[i + k]].y <= kFloorTop;
        if (flat)
            floor->indices.insert(floor->indices.end(), newArena.indices.begin() + long(i),
                                  newArena.indices.begin() + long(i + 3));
    }
    ++floor->version;
    return floor;
}

class ArenaPictures : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        window = new GameWindow();
        std::string error;
        ASSERT_TRUE(window->Create(Width, Height, "arena pictures", error)) << error;
        renderer = new Renderer();
        ASSERT_TRUE(renderer->Create(error)) << error;
    }
    static void TearDownTestSuite() {
        delete renderer;
        delete window;
    }

    Picture Draw() {
        world.Frame(1.0f / 60.0f);
        renderer->Draw(world, Width, Height);
        Picture picture{Width, Height, ReadFramebuffer(Width, Height)};
        window->SwapBuffers();
        return picture;
    }

    static inline GameWindow* window = nullptr;
    static inline Renderer* renderer = nullptr;
    World world;
};

// Counts floor points (on a grid out to 9 units) whose pixel differs between the arena and its bare floor,
// in the near half (toward the camera) and in the far half.
TEST_P(ArenaPictures, NearHalfIsBareFloor) {
    RegisterContent(world);
    Scene::CreateWorldObjects(world);
    world.SetScreenSize(Width, Height);
    world.LayoutCanvases();
    GameObject* arena = world.Instantiate("Scenes/" + std::to_string(GetParam()));
    ASSERT_NE(arena, nullptr);
    MeshFilter* filter = arena->GetComponentInChildren<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const Picture full = Draw();
    const std::shared_ptr<Mesh> whole = filter->mesh;
    filter->mesh = FloorOnly(*whole);
    const Picture bare = Draw();
    filter->mesh = whole;

    const Camera* camera = world.MainCamera();
    ASSERT_NE(camera, nullptr);
    const Vec3 eye = camera->Object().Position();
    const float eyeLength = std::hypot(eye.x, eye.z);
    const Vec2 toward{eye.x / eyeLength, eye.z / eyeLength};
    int nearSeen = 0, nearCovered = 0, farCovered = 0;
    for (float x = -9.0f; x <= 9.0f; x += 0.125f)
        for (float z = -9.0f; z <= 9.0f; z += 0.125f) {
            if (std::hypot(x, z) > 9.0f) continue;
            const float along = x * toward.x + z * toward.y;
            const Vec3 screen = camera->WorldToScreenPoint({x, 0.0f, z});
            if (screen.z <= 0.0f || screen.x < 0 || screen.y < 0 || screen.x >= Width || screen.y >= Height)
                continue;
            const bool covered =
                ColorDistance(full.AtScreen(screen.x, screen.y), bare.AtScreen(screen.x, screen.y)) > 0.03f;
            if (along > 0.0f) {
                ++nearSeen;
                nearCovered += covered;
            } else if (along < -3.0f) {
                farCovered += covered;
            }
        }
    EXPECT_GT(nearSeen, 500);
    EXPECT_EQ(nearCovered, 0) << "of " << nearSeen << " floor points in the near half";
    // The comparison does see scenery: behind the monster it covers part of the floor.
    EXPECT_GT(farCovered, 20);
}

// One of each group of ten, and the arenas seen to be blocked before the scenery was moved.
INSTANTIATE_TEST_SUITE_P(Arenas, ArenaPictures, ::testing::Values(1, 7, 14, 20, 25, 31, 37, 44, 48));

}  // namespace
