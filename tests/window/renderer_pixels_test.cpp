// The renderer in a real GLES context: tiny scenes drawn and read back, checked against the engine's own
// camera and layout math (where a world point or a widget lands on the screen).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/play/window_glfw.h"
#include "platform/engine.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "window/pixels.h"

namespace {

// The window is opened at this size and the world is laid out at this size, so one screen unit is
// one pixel of the picture read back.
constexpr int Width = 540;
constexpr int Height = 960;

// Builds a unit cube centred on the origin with four vertices of its own for each face, 24 in all.
// Corners are not shared between faces, because each face needs its own flat normal.
std::shared_ptr<Mesh> Cube(ColorRGBA newColor) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 faces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& face : faces) {
        // The first edge direction must not be parallel to the face normal, or the cross product
        // below would be zero and the face would collapse. So the top and bottom faces take X and
        // the other four take Y.
        const Vec3 u = std::fabs(face.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 v = Vec3::Cross(face, u);
        const auto base = uint32_t(mesh->positions.size());
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (const auto& corner : corners) {
            // For the face {1, 0, 0}, u is Y and v is Z, so the corner (-0.5, -0.5) becomes (0.5,
            // -0.5, -0.5).
            mesh->positions.push_back(face * 0.5f + u * corner[0] + v * corner[1]);
            mesh->normals.push_back(face);
            mesh->colors.push_back(newColor);
        }
        // Two triangles share the diagonal from the first to the third corner. Indices count from
        // the start of the whole mesh, so the third face, with base 8, adds 8, 9, 10 and 8, 10,
        // 11.
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

// The window and renderer are created once and shared by the tests of the suite, while each test
// gets a new world and camera, so objects from one scene can't show up in the next.
class RendererPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = new GameWindow();
        std::string error;
        ASSERT_TRUE(window->Create(Width, Height, "renderer test", error)) << error;
        // The window comes first because the renderer's GL objects need its context.
        renderer = new Renderer();
        ASSERT_TRUE(renderer->Create(error)) << error;
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the renderer goes while the window and its context still
        // exist.
        delete renderer;
        delete window;
    }

    void SetUp() override {
        // On a scaled display the framebuffer can be larger than the window asked for, and then
        // the pixel positions computed below would not match.
        ASSERT_EQ(window->FramebufferWidth(), Width);
        world.SetScreenSize(Width, Height);
        GameObject& object = world.CreateObject("Main Camera");
        camera = &object.AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        object.SetPosition({0, 2, -5});
        // The camera looks along +Z and tilts down by 1 unit in 5, about 11 degrees, which puts
        // the horizon above the middle of the screen.
        object.LookAt({0, 1, 0});
    }

    // Steps the world by one frame, draws it and returns the pixels. The framebuffer is read
    // before the swap, since the back buffer's contents are undefined afterwards. Calling it twice
    // in a test also advances the world twice.
    Picture Draw() {
        world.Frame(1.0f / 60.0f);
        renderer->Draw(world, Width, Height);
        Picture picture{Width, Height, ReadFramebuffer(Width, Height)};
        window->SwapBuffers();
        return picture;
    }

    std::shared_ptr<Material> Sky(float newRotation) {
        auto sky = std::make_shared<Material>();
        sky->shader = ShaderKind::Sky;
        // The components of this colour add up to 1.1 and those of the next to 2.1, both far below
        // the 2.95 by which the sky test recognises the white sun.
        sky->color = {0.1f, 0.2f, 0.8f, 1};
        sky->emissionColor = {0.9f, 0.7f, 0.5f, 1};
        sky->SetFloat("_Clouds", 0);
        sky->SetFloat("_SunSize", 0.002f);
        sky->SetFloat("_SunX", 0);
        sky->SetFloat("_SunY", 0.3f);
        sky->SetFloat("_SunZ", 1);  // ahead of the camera
        sky->SetFloat("_SunR", 1);
        sky->SetFloat("_SunG", 1);
        sky->SetFloat("_SunB", 1);
        sky->SetFloat("_Rotation", newRotation);
        return sky;
    }

    GameObject& Canvas() {
        GameObject& root = world.CreateObject("Interface");
        // The leading colons are needed because inside the fixture the plain name means this
        // method, not the component type.
        root.AddComponent<::Canvas>();
        return root;
    }

    GameObject& Panel(GameObject& newParent, Vec3 newPosition, Vec2 newSize, ColorRGBA newColor) {
        GameObject& panel = world.CreateObject("Panel", &newParent);
        panel.AddComponent<RectTransform>().size = newSize;
        panel.SetLocalPosition(newPosition);
        panel.AddComponent<Image>().color = newColor;
        return panel;
    }

    static inline GameWindow* window = nullptr;
    static inline Renderer* renderer = nullptr;
    World world;
    Camera* camera = nullptr;
};

TEST_F(RendererPixels, MeshLandsWhereTheCameraProjectsIt) {
    const Vec3 place{1.0f, 1.2f, 0.5f};
    GameObject& cube = world.CreateObject("Cube");
    cube.AddComponent<MeshFilter>().mesh = Cube(ColorRGBA::White());
    auto unlit = std::make_shared<Material>();
    // Unlit, so the pixel can be compared with the material's colour directly; the cube's white
    // vertices leave it unchanged.
    unlit->shader = ShaderKind::Unlit;
    unlit->color = {0.9f, 0.1f, 0.1f, 1};
    cube.AddComponent<MeshRenderer>().SetMaterial(unlit);
    cube.SetPosition(place);
    cube.SetLocalScale({0.4f, 0.4f, 0.4f});

    // A second cube behind the camera is left out before it reaches the GPU.
    GameObject& behind = world.CreateObject("Behind");
    behind.AddComponent<MeshFilter>().mesh = cube.GetComponent<MeshFilter>()->mesh;
    behind.AddComponent<MeshRenderer>().SetMaterial(unlit);
    // Four units behind the camera, which stands at z = -5 and looks towards +Z.
    behind.SetPosition({0, 2, -9});

    const Picture picture = Draw();
    const Vec3 screen = camera->WorldToScreenPoint(place);
    EXPECT_LT(ColorDistance(picture.AtScreen(screen.x, screen.y), unlit->color), 0.02f);
    // The mirror point on the other side of the screen shows only the background.
    const Vec3 mirror = camera->WorldToScreenPoint({-place.x, place.y, place.z});
    EXPECT_LT(ColorDistance(picture.AtScreen(mirror.x, mirror.y), ColorRGBA::Black()), 0.02f);
    EXPECT_GE(renderer->Stats().drawCalls, 1);
    // Two objects use the mesh but only one is counted, which shows that the cube behind the
    // camera was dropped.
    EXPECT_EQ(renderer->Stats().meshes, 1);
}

TEST_F(RendererPixels, EmissionLightsUpAMesh) {
    auto lit = std::make_shared<Material>();
    lit->color = {0.2f, 0.2f, 0.2f, 1};
    // Copied from the first material so that the base colour stays the same and only the shader
    // and emission differ.
    auto flash = std::make_shared<Material>(*lit);
    flash->shader = ShaderKind::Emissive;
    flash->emissionColor = {1, 1, 1, 1};
    GameObject& cube = world.CreateObject("Body");
    cube.AddComponent<MeshFilter>().mesh = Cube(ColorRGBA::White());
    MeshRenderer& meshRenderer = cube.AddComponent<MeshRenderer>();
    meshRenderer.SetMaterial(lit);
    cube.SetPosition({0, 1, 0});
    const Vec3 screen = camera->WorldToScreenPoint({0, 1, 0});
    const ColorRGBA plain = Draw().AtScreen(screen.x, screen.y);
    meshRenderer.SetMaterial(flash);
    const ColorRGBA flashed = Draw().AtScreen(screen.x, screen.y);
    EXPECT_GT(flashed.r, plain.r + 0.4f);
    EXPECT_GT(flashed.g, 0.9f);
}

TEST_F(RendererPixels, SkyIsAGradientThatTurns) {
    world.SetSkybox(Sky(0));
    const Picture still = Draw();
    // Zenith colour near the top, horizon colour lower down: not one flat colour.
    const ColorRGBA high = still.At(Width / 2, 5);
    // At height 0 and 1000 units away the line of sight is almost level, so this point stands in
    // for the horizon. The sample is taken 2 pixels above it, as AtScreen counts upwards.
    const Vec3 horizon = camera->WorldToScreenPoint({-3, 0, 1000});
    const ColorRGBA low = still.AtScreen(horizon.x, horizon.y + 2);
    EXPECT_GT(ColorDistance(high, low), 0.2f);

    // The sun ahead of the camera is the white disc; turning the sky moves it sideways.
    const auto sunColumn = [](const Picture& newPicture) {
        long long sum = 0, count = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const ColorRGBA c = newPicture.At(x, y);
                if (c.r + c.g + c.b > 2.95f) {
                    sum += x;
                    ++count;
                }
            }
        // The mean column of the near-white pixels, or -1 when there are none, which the assertion
        // on the first picture rules out.
        return count ? int(sum / count) : -1;
    };
    const int before = sunColumn(still);
    world.SetSkybox(Sky(15));
    const int after = sunColumn(Draw());
    ASSERT_GE(before, 0);
    EXPECT_NEAR(before, Width / 2, 20);
    EXPECT_GT(std::abs(after - before), 60);
}

TEST_F(RendererPixels, ImagesFillFromTheLeftAndDisabledButtonsLookDimmer) {
    GameObject& root = Canvas();
    GameObject& bar = Panel(root, {0, 400, 0}, {800, 100}, {0, 1, 0, 1});
    Image& barImage = *bar.GetComponent<Image>();
    barImage.filled = true;
    // A quarter is filled, so the sample at 0.1 of the width must be green and the one at 0.4 must
    // show the black background.
    barImage.fillAmount = 0.25f;
    GameObject& enabled = Panel(root, {-250, -300, 0}, {300, 150}, {1, 0.6f, 0.1f, 1});
    enabled.AddComponent<Button>().interactable = true;
    GameObject& disabled = Panel(root, {250, -300, 0}, {300, 150}, {1, 0.6f, 0.1f, 1});
    disabled.AddComponent<Button>().interactable = false;

    const Picture picture = Draw();
    world.LayoutCanvases();
    const Rect barRect = bar.GetComponent<RectTransform>()->WindowRect();
    const int middleY = int(barRect.y + barRect.height / 2);
    EXPECT_LT(ColorDistance(picture.At(int(barRect.x + barRect.width * 0.1f), middleY), {0, 1, 0, 1}), 0.02f);
    EXPECT_LT(ColorDistance(picture.At(int(barRect.x + barRect.width * 0.4f), middleY), ColorRGBA::Black()),
              0.02f);

    const auto centre = [&](GameObject& newObject) {
        const Rect rect = newObject.GetComponent<RectTransform>()->WindowRect();
        return picture.At(int(rect.x + rect.width / 2), int(rect.y + rect.height / 2));
    };
    const ColorRGBA bright = centre(enabled), dim = centre(disabled);
    EXPECT_LT(ColorDistance(bright, {1, 0.6f, 0.1f, 1}), 0.02f);
    // Both panels have the same size and colour, so only the interactable flag can explain the
    // gap: with bright red near 1, the disabled one must stay below about 0.7.
    EXPECT_LT(dim.r, bright.r - 0.3f);
}

TEST_F(RendererPixels, TextIsDrawnInItsRectAndFadesWithItsColour) {
    GameObject& root = Canvas();
    GameObject& label = world.CreateObject("Label", &root);
    label.AddComponent<RectTransform>().size = {800, 160};
    Text& text = label.AddComponent<Text>();
    text.text = "Level 12";
    text.fontSize = 120;
    text.color = ColorRGBA::White();

    world.LayoutCanvases();
    const Rect rect = label.GetComponent<RectTransform>()->WindowRect();
    const Picture shown = Draw();
    const float whiteShare = ShareNear(shown, rect, ColorRGBA::White(), 0.1f);
    EXPECT_GT(whiteShare, 0.02f);  // strokes are there
    EXPECT_LT(whiteShare, 0.6f);   // and it is not a filled block
    // Centred: as much ink left of the middle as right of it, within a glyph's width.
    const Rect left{rect.x, rect.y, rect.width / 2, rect.height},
        right{rect.x + rect.width / 2, rect.y, rect.width / 2, rect.height};
    // The halves are equal in size, so their shares can be compared directly as amounts of ink.
    EXPECT_NEAR(ShareNear(shown, left, ColorRGBA::White(), 0.1f),
                ShareNear(shown, right, ColorRGBA::White(), 0.1f), 0.08f);

    // Only alpha changes and the colour stays white, so a renderer that ignored alpha would still
    // leave white pixels in the rect.
    text.color = {1, 1, 1, 0};  // a label at the end of its fade
    EXPECT_EQ(ShareNear(Draw(), rect, ColorRGBA::White(), 0.1f), 0.0f);
}

TEST_F(RendererPixels, BillboardsAndLinesShowTheirColour) {
    GameObject& spark = world.CreateObject("Spark");
    SpriteRenderer& sprite = spark.AddComponent<SpriteRenderer>();
    sprite.billboard = true;
    sprite.size = {0.6f, 0.6f};
    sprite.color = {1, 0.9f, 0.2f, 1};
    spark.SetPosition({-1.2f, 1.5f, 0});
    GameObject& arc = world.CreateObject("Arc");
    LineStrip& line = arc.AddComponent<LineStrip>();
    line.points = {{0.5f, 0.5f, 0}, {1.5f, 0.5f, 0}};
    line.width = 0.15f;
    line.color = {0.3f, 0.6f, 1, 1};

    const Picture picture = Draw();
    const Vec3 sparkPoint = camera->WorldToScreenPoint(spark.Position());
    EXPECT_LT(ColorDistance(picture.AtScreen(sparkPoint.x, sparkPoint.y), sprite.color), 0.05f);
    // The middle of the line, which runs from x = 0.5 to 1.5, well away from both ends.
    const Vec3 linePoint = camera->WorldToScreenPoint({1.0f, 0.5f, 0});
    const ColorRGBA onLine = picture.AtScreen(linePoint.x, linePoint.y);
    EXPECT_GT(onLine.b, 0.8f);
    // The line's blue exceeds its red by 0.7. Asking for 0.3 leaves room for blending at the edges
    // but still rejects white or grey.
    EXPECT_GT(onLine.b, onLine.r + 0.3f);
}

}  // namespace
