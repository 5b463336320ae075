// The top of the screen: money, sound toggle, level bar, arena name, boss countdown, level button, and the
// monster's name and health bar just above the upgrade panel.
#include "content/art/paths.h"
#include "content/scene/parts.h"
#include "content/scene/widgets.h"
#include "game/gameplay_manager.h"
#include "platform/world.h"

using namespace SceneWidgets;

namespace {

// A bar with a background, a "FillImage" filled from the left and a "Text" over both.
void CreateBar(World& newWorld, GameObject& newParent, const char* newName, Vec2 newPosition, Vec2 newSize,
               ColorRGBA newFill, float newFillAmount, float newFontSize) {
    auto bar = LoadSprite(newWorld, ArtPaths::SpriteBar);
    GameObject& root = Widget(newWorld, newParent, newName, newPosition, newSize);
    AddImage(root, bar, Palette::Panel, false);
    GameObject& fill =
        Widget(newWorld, root, "FillImage", {0.0f, 0.0f}, {newSize.x - 12.0f, newSize.y - 12.0f});
    Image& fillImage = AddImage(fill, bar, newFill, false);
    fillImage.filled = true;
    fillImage.fillAmount = newFillAmount;
    GameObject& text = Widget(newWorld, root, "Text", {0.0f, 0.0f}, newSize);
    AddText(text, "", newFontSize, Palette::White);
}

template <class Handler>
void Bind(Button& newButton, GameplayManager& newController, Handler newHandler) {
    // The button holds the controller through a handle: a click after the scene is gone does nothing.
    newButton.onClick = [controller = Handle<GameplayManager>(&newController), newHandler] {
        if (controller) (controller.Get()->*newHandler)();
    };
}

// The top bar keeps to the top of the screen and the shop panel, with the monster's name and health over
// it, to the bottom; on a taller screen the arena gets the height between them. The bands are what they
// cover of the reference canvas: down to the arena name's foot (the boss countdown and the level button,
// shown now and then, may stand over the top of the arena) and up to the monster name's top.
void AnchorToEdges(GameObject& newRoot, Canvas& newCanvas) {
    constexpr float kTopBarFoot = 650.0f, kPanelTop = -156.0f;
    newCanvas.topBand = kCanvasHeight * 0.5f - kTopBarFoot;
    newCanvas.bottomBand = kCanvasHeight * 0.5f + kPanelTop;
    struct Edge {
        const char* path;
        float side;
        bool stretch;
        float bleed = 0.0f;  // the backgrounds reach on behind the notch and the home bar
    };
    const Edge edges[] = {{"MenuPart/TopShade", 1, true, 1},   {"MenuPart/MoneyImage", 1, false},
                          {"MenuPart/AudioButton", 1, false},  {"MenuPart/LevelBar", 1, false},
                          {"MenuPart/SceneText", 1, false},    {"MenuPart/TimeText", 1, false},
                          {"MenuPart/LevelButton", 1, false},  {"MenuPart/Notice", 1, false},
                          {"MenuPart/MonsterText", -1, false}, {"MenuPart/HealthBar", -1, false},
                          {"UpgradePart", -1, false},          {"UpgradePart/Background", 0, true, -1},
                          {"LockBackground", -1, false},       {"BuyButton", -1, false}};
    for (const Edge& edge : edges) {
        if (GameObject* widget = newRoot.Find(edge.path))
            newCanvas.Anchor(*widget, edge.side, edge.stretch, edge.bleed);
    }
}

}  // namespace

namespace Scene {

void CreateMenuPart(World& newWorld, GameObject& newInterface, GameplayManager& newController) {
    GameObject& menu = newWorld.CreateObject("MenuPart", &newInterface);

    // A dark strip behind the top row keeps the texts readable over any sky.
    AddImage(Widget(newWorld, menu, "TopShade", {0.0f, 885.0f}, {1080.0f, 150.0f}), nullptr, Palette::Shadow,
             false);

    GameObject& money = Widget(newWorld, menu, "MoneyImage", {-250.0f, 885.0f}, {480.0f, 100.0f});
    AddImage(money, LoadSprite(newWorld, ArtPaths::SpritePanel), Palette::PanelLight, false);
    AddImage(Widget(newWorld, money, "Coin", {-185.0f, 0.0f}, {76.0f, 76.0f}),
             LoadSprite(newWorld, ArtPaths::SpriteCoinIcon), Palette::Gold, false);
    AddText(Widget(newWorld, money, "Text", {45.0f, 0.0f}, {350.0f, 84.0f}), "", 60.0f, Palette::Gold,
            TextAlignment::Left);

    GameObject& audio = Widget(newWorld, menu, "AudioButton", {445.0f, 885.0f}, {116.0f, 116.0f});
    AddImage(audio, nullptr, Palette::White, true);  // start-up sets the sound-on or sound-off icon
    Bind(audio.AddComponent<Button>(), newController, &GameplayManager::AudioButton);

    CreateBar(newWorld, menu, "LevelBar", {0.0f, 760.0f}, {640.0f, 74.0f}, Palette::Orange, 0.0f, 44.0f);
    AddText(Widget(newWorld, menu, "SceneText", {0.0f, 682.0f}, {900.0f, 64.0f}), "", 44.0f, Palette::Muted);
    AddText(Widget(newWorld, menu, "TimeText", {0.0f, 592.0f}, {640.0f, 100.0f}), "", 84.0f, Palette::Red);

    Button& level = LabelledButton(newWorld, menu, "LevelButton", {0.0f, 640.0f}, {560.0f, 124.0f},
                                   Palette::Green, "NEXT LEVEL", 58.0f);
    Bind(level, newController, &GameplayManager::LevelButton);
    level.Object().SetActive(false);  // shown once the level is complete

    AddText(Widget(newWorld, menu, "MonsterText", {0.0f, -188.0f}, {860.0f, 64.0f}), "", 48.0f,
            Palette::White);
    CreateBar(newWorld, menu, "HealthBar", {0.0f, -244.0f}, {640.0f, 52.0f}, Palette::Red, 1.0f, 36.0f);
}

void CreatePlayerInterface(World& newWorld, GameplayManager& newController) {
    GameObject& root = newWorld.CreateObject("PlayerInterface");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = 1;  // over the floating labels
    CreateMenuPart(newWorld, root, newController);
    CreateUpgradePart(newWorld, root, newController);
    CreateFeedback(newWorld, root);
    AnchorToEdges(root, canvas);
}

}  // namespace Scene
