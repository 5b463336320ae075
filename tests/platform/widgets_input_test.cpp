/*
 * Tests how canvas widgets map to the window and how touches become phases, clicks and the pressed
 * look. Touch calls only queue what the finger did; the following Step turns it into a phase and
 * passes it to the widgets, so nearly every check comes after a Step. Window coordinates have y
 * growing downward, while canvas positions and reported touch positions have it growing upward.
 * The helpers build widgets under a canvas and aim touches at a widget's window centre, so the
 * tests need no fixed pixel positions for their buttons.
 */
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace {

class WidgetsTest : public WorldFixture {
protected:
    // The position is local to the parent. The Image is what a touch can land on, so even a widget
    // without a Button can block or pass on a touch.
    GameObject& MakeWidget(const std::string& newName, GameObject& newParent, Vec3 newPosition,
                           Vec2 newSize) {
        GameObject& widget = Make(newName, &newParent);
        widget.SetLocalPosition(newPosition);
        widget.AddComponent<RectTransform>().size = newSize;
        widget.AddComponent<Image>();
        return widget;
    }
    Button& MakeButton(const std::string& newName, GameObject& newParent, Vec3 newPosition, int& newClicks) {
        GameObject& widget = MakeWidget(newName, newParent, newPosition, {200, 100});
        Button& button = widget.AddComponent<Button>();
        // The counter is captured by reference and must live as long as the button can still be
        // clicked.
        button.onClick = [&newClicks] { ++newClicks; };
        return button;
    }
    // A tap in window coordinates: down before one frame, up before the next.
    void Tap(Vec2 newWindowPoint) {
        world.GetInput().BeginTouch(0, newWindowPoint);
        Step(0.02f);
        world.GetInput().EndTouch(0);
        Step(0.02f);
    }
    Vec2 WindowCentre(const GameObject& newWidget) {
        const Rect r = newWidget.GetComponent<RectTransform>()->WindowRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

struct ScreenCase {
    float width;
    float height;
    Rect expected;  // window rect of a 200 x 100 widget at canvas (−352, 800)
};

class CanvasMappingTest : public WidgetsTest, public ::testing::WithParamInterface<ScreenCase> {};

// The canvas is 1080 x 1920 with its origin in the middle. At full size the widget's left edge is
// 540 - 352 - 100 = 88 and its top is 960 - 800 - 50 = 110. Other screens scale these by the
// smaller of the two ratios and then add the bars. At 900 x 960 the scale is 0.5 and the column is
// 540 wide, so x = (900 - 540) / 2 + 44 = 224.
TEST_P(CanvasMappingTest, ReferenceCanvasFitsAnyScreenLetterboxed) {
    const ScreenCase& c = GetParam();
    world.SetScreenSize(c.width, c.height);
    GameObject& canvas = MakeCanvas();
    GameObject& widget = MakeWidget("w", canvas, {-352, 800, 0}, {200, 100});
    const Rect r = widget.GetComponent<RectTransform>()->WindowRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasMappingTest,
                         ::testing::Values(ScreenCase{1080, 1920, {88, 110, 200, 100}},
                                           ScreenCase{540, 960, {44, 55, 100, 50}},
                                           // wider than 9:16 but portrait: bars left and right, scale 0.5
                                           ScreenCase{900, 960, {224, 55, 100, 50}},
                                           // landscape: a full-height column against the right edge
                                           ScreenCase{1000, 960, {504, 55, 100, 50}},
                                           // taller: bars above and below, scale 0.5
                                           ScreenCase{540, 1160, {44, 155, 100, 50}}));

TEST_F(WidgetsTest, TapOnAnInteractableButtonClicksWhenTheTouchEnds) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton("Buy", canvas, {0, 0, 0}, clicks);
    world.GetInput().BeginTouch(0, WindowCentre(button.Object()));
    Step(0.02f);
    // Touching down alone does not click; the click waits for the finger to lift.
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(world.GetInput().TouchCount(), 1);
    EXPECT_EQ(world.GetInput().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(
        Near(Vec3{world.GetInput().GetTouch(0).position.x, world.GetInput().GetTouch(0).position.y, 0},
             {540, 960, 0}));
    world.GetInput().EndTouch(0);
    Step(0.02f);
    EXPECT_EQ(clicks, 1);
    // An ended touch stays listed for one frame, so code that polls can see the Ended phase, and
    // is gone after the next step.
    EXPECT_EQ(world.GetInput().GetTouch(0).phase, TouchPhase::Ended);
    Step(0.02f);
    EXPECT_EQ(world.GetInput().TouchCount(), 0);

    button.interactable = false;
    Tap(WindowCentre(button.Object()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, TouchThatEndsElsewhereOrOnAnImageAboveDoesNotClick) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton("Power", canvas, {0, 0, 0}, clicks);
    world.GetInput().BeginTouch(0, WindowCentre(button.Object()));
    Step(0.02f);
    // Window point (10, 10) is far outside the 200 x 100 button at the centre of the screen.
    world.GetInput().MoveTouch(0, {10, 10});
    Step(0.02f);
    EXPECT_EQ(world.GetInput().GetTouch(0).phase, TouchPhase::Moved);
    world.GetInput().EndTouch(0);
    Step(0.02f);
    EXPECT_EQ(clicks, 0);

    GameObject& cover = MakeWidget("Lock", canvas, {0, 0, 0}, {1080, 1920});  // drawn later: on top
    Tap(WindowCentre(button.Object()));
    EXPECT_EQ(clicks, 0);
    // The cover is still drawn over the button, but touches now fall through it.
    cover.GetComponent<Image>()->raycastTarget = false;
    Tap(WindowCentre(button.Object()));
    EXPECT_EQ(clicks, 1);
    // Being a raycast target again, the cover lets the tap through only because it is inactive.
    cover.SetActive(false);
    cover.GetComponent<Image>()->raycastTarget = true;
    Tap(WindowCentre(button.Object()));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, TouchOnAChildImageReachesTheButtonOfItsParent) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton("Tab", canvas, {0, 0, 0}, clicks);
    // The icon covers the button's centre and has no Button of its own, so the tap has to be
    // handed up to the parent.
    MakeWidget("Icon", button.Object(), {0, 0, 0}, {50, 50});
    Tap(WindowCentre(button.Object()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, TouchPhasesAcrossFrames) {
    Input& input = world.GetInput();
    input.BeginTouch(0, {100, 200});
    input.BeginTouch(1, {300, 400});
    Step(0.02f);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    // No move was queued since the last frame, so the phase changes from Began to Stationary.
    Step(0.02f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    // Down and up between the same two frames: Began, then Ended the frame after.
    input.EndTouch(0);
    input.EndTouch(1);
    input.BeginTouch(2, {5, 5});
    input.EndTouch(2);
    Step(0.02f);
    // The two lifted fingers are listed as Ended along with the new one. Its own end is held back
    // a frame, so that Began is not lost.
    ASSERT_EQ(input.TouchCount(), 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(2).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.GetTouch(2).position.y, 1915.0f) << "window y flipped to screen y";
    Step(0.02f);
    ASSERT_EQ(input.TouchCount(), 1);
    // GetTouch takes a place in the list, not a finger number: finger 2 is the only one left and
    // now sits at 0.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Step(0.02f);
    EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace

namespace {

// A finger held on a button: where it moves and whether the button takes clicks decide the pressed look.
struct PressCase {
    const char* name;
    bool interactable;
    std::vector<Vec2> path;  // window offsets from the button's centre, one a frame while held
    // Holds one entry for each point of path, compared after that point's frame.
    std::vector<bool> pressed;
    bool clicked;  // after the finger lifts at the last point
};

class PressedStateTest : public WidgetsTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressedStateTest, FollowsTheFingerOverAnInteractableButton) {
    const PressCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton("Buy", canvas, {0, 0, 0}, clicks);
    button.interactable = c.interactable;
    // Another button beside it: sliding onto it must not press it.
    int otherClicks = 0;
    // The two buttons span -100 to 100 and 200 to 400 across, so an offset of 300 lands in the
    // middle of this one.
    Button& other = MakeButton("Other", canvas, {300, 0, 0}, otherClicks);
    AudioSource& click = Make("Click").AddComponent<AudioSource>();
    // Ten samples at 100 a second last 0.1 s. The longest path takes three frames, 0.06 s, so the
    // sound is still playing when it is checked; a path of five frames or more would outlast it.
    click.clip = std::make_shared<AudioClip>(AudioClip{"click", 100, std::vector<float>(10, 0.5f)});
    button.pressSound = &click;
    const Vec2 centre = WindowCentre(button.Object());
    const auto at = [&](Vec2 newOffset) { return Vec2{centre.x + newOffset.x, centre.y + newOffset.y}; };

    Step(0.02f);
    EXPECT_FALSE(button.IsPressed());
    world.GetInput().BeginTouch(0, at(c.path.front()));
    for (size_t i = 0; i < c.path.size(); ++i) {
        // The first point was used to put the finger down, so moves start with the second.
        if (i > 0) world.GetInput().MoveTouch(0, at(c.path[i]));
        Step(0.02f);
        EXPECT_EQ(button.IsPressed(), c.pressed[i]) << c.name << " at frame " << i;
        EXPECT_FALSE(other.IsPressed()) << c.name;
    }
    // The soft click plays as the finger comes down, and only on a button that takes it.
    EXPECT_EQ(click.IsPlaying(), c.interactable) << c.name;
    world.GetInput().EndTouch(0);
    Step(0.02f);
    // Lifting the finger ends the pressed look even when the touch counts as a click.
    EXPECT_FALSE(button.IsPressed()) << c.name << " after the finger lifted";
    EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.name;
    EXPECT_EQ(otherClicks, 0) << c.name;
}

// The button reaches 100 to each side and 50 up and down. An offset of (0, 200) is therefore off
// it, and (10, 5) is back on it. Sliding back restores both the pressed look and the click.
INSTANTIATE_TEST_SUITE_P(
    Fingers, PressedStateTest,
    ::testing::Values(
        PressCase{"held still", true, {{0, 0}, {0, 0}, {0, 0}}, {true, true, true}, true},
        PressCase{"slides off and back", true, {{0, 0}, {0, 200}, {10, 5}}, {true, false, true}, true},
        PressCase{"slides onto its neighbour", true, {{0, 0}, {300, 0}}, {true, false}, false},
        PressCase{"not interactable", false, {{0, 0}, {0, 0}}, {false, false}, false}),
    [](const ::testing::TestParamInfo<PressCase>& newInfo) {
        // The test framework accepts only letters, digits and underscores in these names, so "held
        // still" becomes "held_still".
        std::string name = newInfo.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
