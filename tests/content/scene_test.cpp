// The scene as the controller finds it, and as a player's finger reaches it.
#include <functional>
#include <string>

#include "behaviours/local_resize.h"
#include "behaviours/move_after_time.h"
#include "content/register.h"
#include "game/gameplay_manager.h"
#include "game/social_sdk_manager.h"
#include "game/tab_button.h"
#include "support/world_fixture.h"

namespace {

// Builds the full content and scene for every test and looks at it from two sides: by the paths
// and components that code asks for, and by projecting points and touches through the camera and
// the canvases. The constructor lays out the canvases once, so a test that changes which widgets
// are active lays them out again before it reads rectangles. Tests reach widgets through
// Interface, with paths relative to the player's canvas.
class SceneTest : public WorldFixture {
protected:
    SceneTest() {
        RegisterContent(world);
        CreateScene(world);
        world.LayoutCanvases();
    }
    // Gives null both when the root is absent and when the path below it is, so one null check in
    // a test covers both.
    GameObject* Interface(const std::string& newPath) const {
        GameObject* root = world.Find("PlayerInterface");
        return root ? root->Find(newPath) : nullptr;
    }
};

// One row of the table below: where a widget is, the test it must pass, and the words for the
// failure message.
struct Widget {
    const char* path;  // under "PlayerInterface"
    // Holds either a lambda or a plain instance of Has, so a row can ask for one component,
    // several, or the absence of one.
    std::function<bool(const GameObject&)> carries;
    const char* what;
};

// Looks at the object itself, not at its children; the rows that demand "none of its own" depend
// on that.
template <class T>
bool Has(const GameObject& newObject) {
    return newObject.GetComponent<T>() != nullptr;
}

TEST_F(SceneTest, InterfaceHoldsEveryPathTheControllerFinds) {
    // TabPart and GunIcons must not carry the component that is collected beneath them. The search
    // for children starts at the object itself, so a TabButton on TabPart would become entry 0 and
    // shift the five tabs by one.
    const Widget widgets[] = {
        {"MenuPart/AudioButton", [](const GameObject& o) { return Has<Image>(o) && Has<Button>(o); },
         "image, button"},
        {"MenuPart/LevelBar/FillImage", Has<Image>, "image"},
        {"MenuPart/LevelBar/Text", Has<Text>, "text"},
        {"MenuPart/SceneText", Has<Text>, "text"},
        {"MenuPart/TimeText", Has<Text>, "text"},
        {"MenuPart/MonsterText", Has<Text>, "text"},
        {"MenuPart/LevelButton", Has<Button>, "button"},
        {"MenuPart/HealthBar/FillImage", Has<Image>, "image"},
        {"MenuPart/HealthBar/Text", Has<Text>, "text"},
        {"BuyButton", [](const GameObject& o) { return Has<Button>(o) && Has<LocalResize>(o); },
         "button, pulse"},
        {"UpgradePart/TabPart", [](const GameObject& o) { return !Has<TabButton>(o); }, "no tab of its own"},
        {"UpgradePart/GunIcons", [](const GameObject& o) { return !Has<Image>(o); }, "no image of its own"},
        {"LockBackground", Has<Image>, "image"},
    };
    for (const Widget& widget : widgets) {
        const GameObject* object = Interface(widget.path);
        // An assertion, because the next line dereferences the object.
        ASSERT_NE(object, nullptr) << widget.path;
        EXPECT_TRUE(widget.carries(*object)) << widget.path << " needs " << widget.what;
    }
    for (const char* row : {"PowerPart", "SpeedPart", "IncomePart"}) {
        const GameObject* part = Interface(std::string("UpgradePart/TabPart/UpgradeBackground/") + row);
        ASSERT_NE(part, nullptr) << row;
        EXPECT_TRUE(Has<Text>(*part)) << row;
        ASSERT_NE(part->Find("Text"), nullptr) << row;
        EXPECT_TRUE(Has<Text>(*part->Find("Text"))) << row;
        ASSERT_NE(part->Find("Button"), nullptr) << row;
        EXPECT_TRUE(Has<Button>(*part->Find("Button"))) << row;
        // The upgrade buttons start disabled, before any gun is owned.
        EXPECT_FALSE(part->Find("Button")->GetComponent<Button>()->interactable) << row;
    }
    // The money label is the first text on the money image or under it.
    const Text* money = Interface("MenuPart/MoneyImage")->GetComponentInChildren<Text>();
    EXPECT_EQ(money, Interface("MenuPart/MoneyImage/Text")->GetComponent<Text>());
    // Five tabs and five icons, in strip order.
    const auto tabs = Interface("UpgradePart/TabPart")->GetComponentsInChildren<TabButton>();
    ASSERT_EQ(tabs.size(), 5u);
    for (size_t t = 0; t < tabs.size(); ++t) {
        // The position in the collected list must equal the number in the name, so entry 3 is
        // Tab3; reordering the children breaks this even if all five are there.
        EXPECT_EQ(tabs[t]->Object().name, "Tab" + std::to_string(t));
        EXPECT_TRUE(Has<Button>(tabs[t]->Object()));
        EXPECT_TRUE(Has<Image>(tabs[t]->Object()));
    }
    EXPECT_EQ(Interface("UpgradePart/GunIcons")->GetComponentsInChildren<Image>().size(), 5u);
    const LocalResize* pulse = Interface("BuyButton")->GetComponent<LocalResize>();
    EXPECT_TRUE(pulse->autoBegin);
    EXPECT_TRUE(pulse->loop);
    // Starts hidden, which is why the finger test below has to activate it first.
    EXPECT_FALSE(Interface("MenuPart/LevelButton")->ActiveSelf());
}

TEST_F(SceneTest, WorldObjectsTheControllerFinds) {
    for (const char* name : {"Axis", "Collector", "WorldInterface", "PlayerInterface", "Audios/Money",
                             "Audios/Upgrade", "GameplayManager", "SocialSdkManager", "Ground"}) {
        EXPECT_NE(world.Find(name), nullptr) << name;
    }
    EXPECT_TRUE(Has<Canvas>(*world.Find("WorldInterface")));
    EXPECT_TRUE(Has<Canvas>(*world.Find("PlayerInterface")));
    for (const char* sound : {"Audios/Money", "Audios/Upgrade"}) {
        const AudioSource* source = world.Find(sound)->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr) << sound;
        EXPECT_NE(source->clip, nullptr) << sound;
    }
    GameObject& collector = *world.Find("Collector");
    ASSERT_NE(collector.GetComponent<MoveAfterTime>(), nullptr);
    EXPECT_GT(collector.GetComponent<MoveAfterTime>()->time, 0.0f);
    // The target starts at the collector's own position, so as built it is not sent anywhere else.
    EXPECT_TRUE(Near(collector.GetComponent<MoveAfterTime>()->target, collector.Position()));
    EXPECT_TRUE(HasSphereCollider(collector));
    EXPECT_EQ(collector.layer, kIgnoreRaycastLayer);
    EXPECT_NE(world.Find("SocialSdkManager")->GetComponent<SocialSdkManager>(), nullptr);
    ASSERT_NE(world.MainCamera(), nullptr);
    EXPECT_TRUE(Near(world.Find("Axis")->Rotation(), Quat::Identity()));
    // The axis starts at the origin without rotation, so what is placed relative to it starts in
    // world coordinates.
    EXPECT_TRUE(Near(world.Find("Axis")->Position(), Vec3::Zero()));
}

// Sends floor points to the screen and back: each is projected to a pixel, a ray goes out through
// that pixel, and the hit must land within 0.001 of the starting point. A collider standing in the
// way would move the hit, so this also shows that the line of sight is free at these three points.
TEST_F(SceneTest, TouchingTheArenaFloorHitsTheGround) {
    const Camera& camera = *world.MainCamera();
    for (const Vec3 floor : {Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.8f, 0.0f, -0.6f}, Vec3{-0.5f, 0.0f, 0.5f}}) {
        const Vec3 screen = camera.WorldToScreenPoint(floor);
        RaycastHit hit;
        ASSERT_TRUE(
            world.GetPhysics().Raycast(world, camera.ScreenPointToRay(Vec2{screen.x, screen.y}), hit));
        EXPECT_TRUE(Near(hit.point, floor, 1e-3f));
    }
}

TEST_F(SceneTest, MonsterAndBothGunRingsAreInViewAboveThePanel) {
    const Camera& camera = *world.MainCamera();
    // On a screen 1920 high this is 670 pixels, about 35 percent of the height. It repeats the
    // position of the panel's top edge by hand, so moving the panel in the scene means changing it
    // here.
    const float panelTop = world.ScreenHeight() * (960.0f - 290.0f) / 1920.0f;  // pixels from the bottom
    for (const Vec3 point : {Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, 2.0f, 0.0f}, Vec3{1.25f, 1.5f, 0.0f},
                             Vec3{-1.25f, 1.5f, 0.0f}, Vec3{0.0f, 2.5f, 1.0f}, Vec3{0.0f, 1.5f, -1.25f}}) {
        const Vec3 screen = camera.WorldToScreenPoint(point);
        // Depth comes first, since a point behind the camera can still project to coordinates
        // inside the window.
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_GT(screen.x, 0.0f);
        EXPECT_LT(screen.x, world.ScreenWidth());
        EXPECT_GT(screen.y, panelTop) << "behind the panel: " << point.x << " " << point.y << " " << point.z;
        // Leaves the upper 17 percent to the bar: on a screen 1920 high a point must stay below
        // about 1594.
        EXPECT_LT(screen.y, world.ScreenHeight() * 0.83f) << "behind the top bar";
    }
}

TEST_F(SceneTest, EveryWidgetLiesOnTheScreen) {
    world.Find("PlayerInterface")->Walk(true, [&](const GameObject& each) {
        if (const RectTransform* rect = each.GetComponent<RectTransform>()) {
            const Rect screen = rect->WindowRect();
            // Half a pixel of slack on all four sides absorbs rounding in the layout.
            EXPECT_GE(screen.x, -0.5f) << each.Path();
            EXPECT_GE(screen.y, -0.5f) << each.Path();
            EXPECT_LE(screen.x + screen.width, world.ScreenWidth() + 0.5f) << each.Path();
            EXPECT_LE(screen.y + screen.height, world.ScreenHeight() + 0.5f) << each.Path();
        }
        return true;
    });
}

TEST_F(SceneTest, AFingerReachesEveryButton) {
    // The lock would take the touches meant for the upgrade rows, so it is put away before the
    // buttons are tried.
    Interface("LockBackground")->SetActive(false);  // as after the first purchase
    Interface("MenuPart/LevelButton")->SetActive(true);
    // Needed after the two changes above, so that the rectangles and hit tests below use the
    // current state.
    world.LayoutCanvases();
    const char* buttons[] = {"BuyButton",
                             "MenuPart/AudioButton",
                             "MenuPart/LevelButton",
                             "UpgradePart/TabPart/UpgradeBackground/PowerPart/Button",
                             "UpgradePart/TabPart/UpgradeBackground/SpeedPart/Button",
                             "UpgradePart/TabPart/UpgradeBackground/IncomePart/Button",
                             "UpgradePart/TabPart/Tab1",
                             "UpgradePart/TabPart/Tab4"};
    for (const char* path : buttons) {
        GameObject* object = Interface(path);
        ASSERT_NE(object, nullptr) << path;
        const Rect rect = object->GetComponent<RectTransform>()->ScreenRect();
        const Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        // Compares the button itself, so a neighbour that overlaps the centre fails the test just
        // as an unreachable button does.
        EXPECT_EQ(world.ButtonAt(centre), object->GetComponent<Button>()) << path;
    }
    // While no gun is owned the lock covers the upgrade rows.
    Interface("LockBackground")->SetActive(true);
    // With the lock back, the same kind of touch on the power row must find no button at all: the
    // lock stops it and has no button of its own.
    const Rect power = Interface("UpgradePart/TabPart/UpgradeBackground/PowerPart/Button")
                           ->GetComponent<RectTransform>()
                           ->ScreenRect();
    EXPECT_EQ(world.ButtonAt({power.x + power.width / 2, power.y + power.height / 2}), nullptr);
}

}  // namespace
