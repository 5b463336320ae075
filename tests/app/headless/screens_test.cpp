// Ten guns on real screen shapes, from a tall phone to a desktop window: everything the player must see is on
// the screen and clear of the shop panel, and the state JSON's rects and screen points agree with the world.
#include <algorithm>
#include <cstdio>

#include "app/headless/fixture.h"
#include "combat/gun.h"
#include "game/gameplay_manager.h"
#include "platform/engine.h"

namespace {

using Json = nlohmann::ordered_json;

struct Shape {
    int width, height;
};

class Screens : public HeadlessGame, public ::testing::WithParamInterface<Shape> {};

// The panel: everything from the top of the tab strip down (portrait), or the column the tabs stand in
// (landscape), in window pixels.
bool UnderPanel(const Json& newState, float newX, float newY, bool newLandscape) {
    const Json& tab = newState["rects"]["Tab0"];
    if (newLandscape) {
        // The column's left edge: the first tab (166 units wide) stands 105 units in from it.
        const float unit = tab[2].get<float>() / 166.0f;
        return newX >= tab[0].get<float>() - 105.0f * unit;
    }
    return newY >= tab[1].get<float>();
}

TEST_P(Screens, TenGunsAndTheMonsterStandOnTheScreenAboveThePanel) {
    const Shape shape = GetParam();
    PlayerData record = RecordWithGuns(10, 5, 5, 5);
    record.basicHealth =
        *BigInteger::FromDecimal("1000000000000000000000000");  // the monster outlives the test
    WriteRecord(record);
    Start(1.0f / 60.0f);
    GetWorld().SetScreenSize(float(shape.width), float(shape.height));
    Frames(30);
    const Json state = State();
    ASSERT_FALSE(state["monster"].is_null());
    ASSERT_EQ(state["guns"].size(), 10u);
    const bool landscape = shape.width > shape.height;
    std::vector<Json> points;
    for (const Json& gun : state["guns"]) points.push_back(gun["screen"]);
    points.push_back(state["monster"]["screen"]);
    for (const Json& point : points) {
        const float x = point[0].get<float>(), y = point[1].get<float>();
        EXPECT_GT(x, 0.0f) << point;
        EXPECT_LT(x, float(shape.width)) << point;
        EXPECT_GT(y, 0.0f) << point;
        EXPECT_LT(y, float(shape.height)) << point;
        EXPECT_FALSE(UnderPanel(state, x, y, landscape)) << point;
    }
    // The monster's head too (bosses stand up to 2.9 units tall) and the floor in front of it, where coins
    // lie.
    const Camera* camera = GetWorld().MainCamera();
    ASSERT_NE(camera, nullptr);
    for (const Vec3 world : {Vec3{0.0f, 2.9f, 0.0f}, Vec3{0.0f, 0.0f, 0.0f}}) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_GT(screen.y, 0.0f);
        EXPECT_LT(screen.y, float(shape.height));
        EXPECT_FALSE(UnderPanel(state, screen.x, float(shape.height) - screen.y, landscape))
            << world.y << " at " << screen.x << ", " << screen.y;
    }
    // The rects are where the buttons are: a press at a rect's centre hits that button.
    for (const auto& [name, rect] : state["rects"].items()) {
        if (rect.is_null()) continue;
        const float cx = rect[0].get<float>() + rect[2].get<float>() * 0.5f;
        const float cy = rect[1].get<float>() + rect[3].get<float>() * 0.5f;
        EXPECT_GE(cx, 0.0f) << name;
        EXPECT_LE(cx, float(shape.width)) << name;
        EXPECT_GE(cy, 0.0f) << name;
        EXPECT_LE(cy, float(shape.height)) << name;
        // (The level button is hidden until the level is complete, and the selected tab takes no touch.)
        if (name.ends_with("Button") && name != "LevelButton") {
            EXPECT_NE(GetWorld().ButtonAt({cx, float(shape.height) - cy}), nullptr) << name;
        }
    }
    // The top bar keeps to the top and the panel to the bottom of every screen.
    EXPECT_LT(state["rects"]["AudioButton"][1].get<float>(), float(shape.height) * 0.08f);
    const Json& tab = state["rects"]["Tab0"];
    EXPECT_GT(state["rects"]["IncomeButton"][1].get<float>() + state["rects"]["IncomeButton"][3].get<float>(),
              float(shape.height) * 0.9f);
    EXPECT_GT(tab[1].get<float>(), float(shape.height) * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Screens,
                         ::testing::Values(Shape{1080, 1920}, Shape{1170, 2532}, Shape{640, 1136},
                                           Shape{1640, 2360}, Shape{2532, 1170}, Shape{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(HeadlessGame, SafeInsetsKeepTheInterfaceOffTheNotchAndHomeBar) {
    WriteRecord(RecordWithGuns(1));
    Start(1.0f / 60.0f);
    GetWorld().SetScreenSize(1170.0f, 2532.0f);
    GetWorld().SetSafeInsets({0.0f, 141.0f, 0.0f, 102.0f});
    Frames(2);
    const Json state = State();
    EXPECT_GE(state["rects"]["AudioButton"][1].get<float>(), 141.0f);
    const Json& income = state["rects"]["IncomeButton"];
    EXPECT_LE(income[1].get<float>() + income[3].get<float>(), 2532.0f - 102.0f);
    const Json& gun = state["guns"][0]["screen"];
    EXPECT_GT(gun[1].get<float>(), 141.0f);
    // The backgrounds reach on behind the notch and the home bar, so no bare band shows there.
    GameObject* shade = GetWorld().Find("PlayerInterface/MenuPart/TopShade");
    GameObject* panel = GetWorld().Find("PlayerInterface/UpgradePart/Background");
    ASSERT_TRUE(shade && panel);
    EXPECT_NEAR(shade->GetComponent<RectTransform>()->WindowRect().y, 0.0f, 0.5f);
    const Rect back = panel->GetComponent<RectTransform>()->WindowRect();
    EXPECT_NEAR(back.y + back.height, 2532.0f, 0.5f);
    EXPECT_NEAR(back.width, 1170.0f, 0.5f);
}

// A floating label has the same size on the screen, as a share of its width, on a small and on a large phone
// (in interface units, like the rest of the interface), and keeps the rank factor: with two guns the weaker
// gun's labels are half the stronger's.
TEST_F(HeadlessGame, FloatingLabelsKeepTheirSizeOnEveryScreen) {
    auto labelWidths = [&](float newWidth, float newHeight) {
        PlayerData record = RecordWithGuns(2);
        record.powerLevels->Set(1, 3);  // gun 1 is the stronger
        record.basicHealth = *BigInteger::FromDecimal("1000000000000000000000000");
        WriteRecord(record);
        Start(1.0f / 60.0f);
        GetWorld().SetScreenSize(newWidth, newHeight);
        std::vector<float> shares;
        // Run until both guns' labels are up: a small and a large one.
        auto measure = [&] {
            shares.clear();
            for (GameObject* label : ObjectsNamed("DamageText"))
                shares.push_back(label->LossyScale().x / newWidth);
            const auto [low, high] = std::minmax_element(shares.begin(), shares.end());
            return shares.size() >= 2 && *high > *low * 1.5f;
        };
        RunUntil(measure, 600);
        const auto [low, high] = std::minmax_element(shares.begin(), shares.end());
        return std::vector<float>{*low, *high};
    };
    const std::vector<float> small = labelWidths(1080.0f, 1920.0f);
    const std::vector<float> large = labelWidths(1170.0f, 2532.0f);
    ASSERT_EQ(small.size(), 2u);
    ASSERT_EQ(large.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(small[i], large[i], small[i] * 1e-4f) << i;
    EXPECT_NEAR(small[0] * 2.0f, small[1], small[1] * 1e-4f);
    EXPECT_NEAR(small[1], 1.0f / 1080.0f, 1e-7f) << "the strongest gun's label at the template's size";
}

// The flamethrower fires 20 shots a second from its first level, faster than one shot per three frames of
// 1/60 s: each shot's beam is still drawn (a shot's routine takes back only its own beam), for about the
// share of the shot period its template gives the beam (0.7), rounded up to whole frames.
TEST_F(HeadlessGame, BeamsAtTwentyShotsASecondAreDrawn) {
    PlayerData record = RecordWithGuns(10);
    record.basicHealth = *BigInteger::FromDecimal("1000000000000000000000000000000");
    WriteRecord(record);
    Start(1.0f / 60.0f);
    Frames(30);  // the monster is there
    const Gun* flamethrower = nullptr;
    for (const auto& handle : Controller().Guns())
        if (handle && handle->type == 3 && handle->RealSpeed() == 20.0f) flamethrower = handle.Get();
    ASSERT_NE(flamethrower, nullptr);
    ASSERT_FALSE(flamethrower->missiles.empty());
    const GameObject* beam = flamethrower->missiles[0].object.Get();
    ASSERT_NE(beam, nullptr);
    int shown = 0;
    constexpr int kFrames = 600;
    for (int frame = 0; frame < kFrames; ++frame) {
        Frames(1);
        shown += beam->ActiveInHierarchy();
    }
    const float share = float(shown) / kFrames;
    std::printf("beam shown in %.1f %% of frames\n", share * 100.0f);
    EXPECT_GE(share, 0.66f);
    EXPECT_LE(share, 1.0f);
    ASSERT_FALSE(State()["monster"].is_null());
}

}  // namespace
