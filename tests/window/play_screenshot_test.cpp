// The game in its real window: `ringfire play` runs a scripted session (buy the pistol, let it fire, tap
// where a pickup lies) for a number of frames and writes a screenshot. The picture is checked region by
// region, not against a stored image: the same session is replayed in this process (it is deterministic),
// drawn again with one thing taken away, and each region must change where that thing was drawn.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/input_script.h"
#include "app/common/press_targets.h"
#include "app/headless/session.h"
#include "app/play/window_glfw.h"
#include "combat/money.h"
#include "combat/monster.h"
#include "game/gameplay_manager.h"
#include "platform/engine.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "window/pixels.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int BuyFrame = 5;
// Frames the pistol goes on firing after the tap.
constexpr int FramesAfterTap = 150;

namespace fs = std::filesystem;

HeadlessOptions SessionOptions(const fs::path& newDataDir) {
    HeadlessOptions options;
    options.dataDir = newDataDir.string();
    options.screenWidth = Width;
    options.screenHeight = Height;
    return options;
}

std::vector<Money*> Pickups(World& newWorld) {
    std::vector<Money*> found;
    for (GameObject* root : newWorld.Roots())
        for (Money* money : root->GetComponentsInChildren<Money>()) found.push_back(money);
    return found;
}

// Plays the script's events for frames up to newLast, then stops.
void Replay(HeadlessSession& newSession, const InputScript& newScript, long long newLast) {
    std::ostringstream log;
    std::size_t next = 0;
    while (newSession.FrameNumber() < newLast) {
        const long long frame = newSession.FrameNumber() + 1;
        for (; next < newScript.events.size() && newScript.events[next].frame == frame; ++next)
            newSession.Apply(newScript.events[next], log);
        newSession.Frame();
    }
}

std::optional<Picture> LoadPng(const fs::path& newPath) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(newPath.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    Picture picture{width, height,
                    std::vector<std::uint8_t>(pixels, pixels + std::size_t(width) * height * 4)};
    stbi_image_free(pixels);
    return picture;
}

Rect WindowRect(const GameObject& newObject) {
    return newObject.GetComponent<RectTransform>()->WindowRect();
}

class PlayScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.Create(Width, Height, "screenshot test", error)) << error;
        ASSERT_EQ(window.FramebufferWidth(), Width);
        ASSERT_TRUE(renderer.Create(error)) << error;
    }
    // The folders it made go when the test passes; a failed one leaves them, its screenshot among them.
    void TearDown() override {
        if (HasFailure()) {
            for (const fs::path& each : folders) std::printf("kept %s\n", each.c_str());
            return;
        }
        std::error_code ignored;
        for (const fs::path& each : folders) fs::remove_all(each, ignored);
    }

    fs::path FreshFolder(const std::string& newName) {
        // The process id keeps two builds' test runs apart.
        const fs::path folder =
            fs::path(::testing::TempDir()) / ("ringfire_window_" + std::to_string(getpid()) + "_" + newName);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        return folder;
    }

    Picture Draw(World& newWorld) {
        renderer.Draw(newWorld, Width, Height);
        Picture picture{Width, Height, ReadFramebuffer(Width, Height)};
        window.SwapBuffers();
        return picture;
    }

    GameWindow window;
    Renderer renderer;
    std::vector<fs::path> folders;
};

TEST_F(PlayScreenshot, ScriptedSessionShowsPanelMonsterSkyAndBuyButton) {
    // 1. Where does a pickup lie? Play the purchase headless until the first monster's money has landed.
    std::string script = std::to_string(BuyFrame) + " press BuyButton\n";
    long long tapFrame = 0;
    Vec2 tapPoint;
    std::size_t pickupsBeforeTap = 0;
    {
        HeadlessSession session(SessionOptions(FreshFolder("probe")));
        Replay(session, ParseInputScript(script), BuyFrame);
        long long firstSeen = 0;
        while (session.FrameNumber() < 1200 && (firstSeen == 0 || session.FrameNumber() < firstSeen + 60)) {
            session.Frame();
            if (firstSeen == 0 && !Pickups(session.GetWorld()).empty()) firstSeen = session.FrameNumber();
        }
        ASSERT_GT(firstSeen, 0) << "the pistol killed no monster in 20 s";
        const std::vector<Money*> pickups = Pickups(session.GetWorld());
        ASSERT_FALSE(pickups.empty());
        pickupsBeforeTap = pickups.size();
        const Vec3 screen =
            session.GetWorld().MainCamera()->WorldToScreenPoint(pickups[0]->Object().Position());
        tapFrame = session.FrameNumber() + 1;
        tapPoint = {screen.x, Height - screen.y};
    }
    const fs::path folder = FreshFolder("play");
    const fs::path stateAfterTap = folder / "after_tap.json";
    script += std::to_string(tapFrame) + " tap " + std::to_string(tapPoint.x) + " " +
              std::to_string(tapPoint.y) + "\n" + std::to_string(tapFrame + 60) + " state " +
              stateAfterTap.string() + "\n";
    // The picture is taken a while after the tap, at a frame with a living monster on the stand.
    long long lastFrame = 0;
    {
        HeadlessSession session(SessionOptions(FreshFolder("probe")));
        Replay(session, ParseInputScript(script), tapFrame + FramesAfterTap);
        while (session.FrameNumber() < tapFrame + FramesAfterTap + 600) {
            const Handle<Monster>& monster = GameplayManager::Instance->monster;
            if (monster && monster->currentHealth > 0) break;
            session.Frame();
        }
        lastFrame = session.FrameNumber();
        ASSERT_TRUE(GameplayManager::Instance->monster)
            << "no monster on the stand after frame " << lastFrame;
    }
    const fs::path scriptPath = folder / "session.txt";
    std::ofstream(scriptPath) << script;

    // 2. The real thing: the game binary in its own window.
    const fs::path screenshotPath = folder / "screenshot.png";
    const std::string command = std::string(RINGFIRE_BINARY) + " play --data-dir " +
                                (folder / "data").string() + " --window " + std::to_string(Width) + "x" +
                                std::to_string(Height) + " --input " + scriptPath.string() + " --frames " +
                                std::to_string(lastFrame) + " --screenshot " + screenshotPath.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::optional<Picture> shot = LoadPng(screenshotPath);
    ASSERT_TRUE(shot) << "no screenshot at " << screenshotPath;
    ASSERT_EQ(shot->width, Width);
    ASSERT_EQ(shot->height, Height);

    // 3. The same session replayed here; what it holds tells where each thing must be on the picture.
    HeadlessSession session(SessionOptions(FreshFolder("replay")));
    const InputScript parsed = ParseInputScript(script);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    Replay(session, parsed, tapFrame + 60);
    // The tap in the window reached the game: the window's state matches the replay, and a pickup was taken.
    std::ifstream stateFile(stateAfterTap);
    const auto state = nlohmann::json::parse(stateFile, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << "no state file from the window";
    EXPECT_EQ(state["pickups"], session.State()["pickups"]);
    EXPECT_EQ(state["record"]["money"], session.State()["record"]["money"]);
    EXPECT_LT(state["pickups"].get<std::size_t>(), pickupsBeforeTap);
    Replay(session, parsed, lastFrame);
    World& world = session.GetWorld();
    const Picture replay = Draw(world);
    EXPECT_LT(ChangedShare(*shot, replay, {0, 0, Width, Height}, 0.1f), 0.02f)
        << "the window drew another picture than the replay of the same session";

    GameplayManager& game = *GameplayManager::Instance;
    // The money panel and its text.
    Text& moneyText = *game.GetMoneyText();
    GameObject* moneyPanel = world.Find("PlayerInterface/MenuPart/MoneyImage");
    ASSERT_NE(moneyPanel, nullptr);
    Image* panelImage = moneyPanel->GetComponent<Image>();
    ASSERT_NE(panelImage, nullptr);
    const ColorRGBA panelColor = panelImage->color;
    panelImage->color.a = 0;
    const Rect panelRect = WindowRect(*moneyPanel);
    EXPECT_GT(ChangedShare(*shot, Draw(world), panelRect, 0.05f), 0.3f) << "the money panel is not drawn";
    panelImage->color = panelColor;
    const std::string money = moneyText.text;
    ASSERT_FALSE(money.empty());
    moneyText.text.clear();
    const Rect textRect = WindowRect(moneyText.Object());
    const float inked = ChangedShare(*shot, Draw(world), textRect, 0.1f);
    EXPECT_GT(inked, 0.02f) << "the money text is not drawn";
    EXPECT_LT(inked, 0.7f) << "the money text is a block, not letters";
    moneyText.text = money;

    // The monster in the middle.
    ASSERT_TRUE(game.monster);
    GameObject& monster = game.monster->Object();
    const Vec3 monsterPoint = world.MainCamera()->WorldToScreenPoint(monster.Position() + Vec3{0, 0.8f, 0});
    EXPECT_NEAR(monsterPoint.x, Width / 2.0f, Width / 6.0f);
    EXPECT_GT(monsterPoint.y, Height * 0.25f);
    EXPECT_LT(monsterPoint.y, Height * 0.75f);
    monster.SetActive(false);
    const Rect monsterBox{monsterPoint.x - 30, Height - monsterPoint.y - 30, 60, 60};
    EXPECT_GT(ChangedShare(*shot, Draw(world), monsterBox, 0.05f), 0.5f) << "no monster in the middle";
    monster.SetActive(true);

    // The sky: drawn where the arena leaves room, and not one flat colour there.
    const std::shared_ptr<Material> sky = world.Skybox();
    ASSERT_TRUE(sky);
    world.SetSkybox(nullptr);
    const Picture noSky = Draw(world);
    world.SetSkybox(sky);
    float darkest = 3, brightest = 0;
    int skyPixels = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (ColorDistance(shot->At(x, y), noSky.At(x, y)) <= 0.05f) continue;
            ++skyPixels;
            const ColorRGBA c = shot->At(x, y);
            darkest = std::min(darkest, c.r + c.g + c.b);
            brightest = std::max(brightest, c.r + c.g + c.b);
        }
    EXPECT_GT(skyPixels, Width * Height / 100) << "hardly any sky shows";
    EXPECT_GT(brightest - darkest, 0.15f) << "the sky is one flat colour";

    // The buy button (offering the next gun after the pistol).
    const std::optional<Rect> buyRect = PressRect("BuyButton");
    ASSERT_TRUE(buyRect);
    GameObject& buy = game.GetBuyButton()->Object();
    ASSERT_TRUE(buy.ActiveInHierarchy());
    buy.SetActive(false);
    EXPECT_GT(ChangedShare(*shot, Draw(world), *buyRect, 0.05f), 0.3f) << "the buy button is not drawn";
    buy.SetActive(true);
}

}  // namespace
