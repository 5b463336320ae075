// The upgrade panel at the bottom of the screen: the strip of five gun tabs with their icons, the three
// upgrade rows of the selected gun, the lock shown until the first gun is bought, and the buy button.
#include "behaviours/local_resize.h"
#include "content/art/paths.h"
#include "content/scene/parts.h"
#include "content/scene/widgets.h"
#include "game/gameplay_manager.h"
#include "game/tab_button.h"
#include "platform/world.h"

using namespace SceneWidgets;

namespace {

constexpr int kTabCount = 5;
constexpr float kTabStep = 176.0f;  // the controller puts the buy button at -352 + 176 t
constexpr float kFirstTabX = -352.0f;
constexpr float kStripY = -370.0f;  // the tab strip's height on the canvas
constexpr Vec2 kTabSize = {166.0f, 150.0f};
constexpr float kRowsY = -702.0f;  // centre of the upgrade rows on the canvas
constexpr Vec2 kRowsSize = {1040.0f, 490.0f};

template <class Handler>
void Bind(Button& newButton, GameplayManager& newController, Handler newHandler) {
    newButton.onClick = [controller = Handle<GameplayManager>(&newController), newHandler] {
        if (controller) (controller.Get()->*newHandler)();
    };
}

void CreateTabs(World& newWorld, GameObject& newTabPart) {
    for (int t = 0; t < kTabCount; ++t) {
        GameObject& tab = Widget(newWorld, newTabPart, "Tab" + std::to_string(t),
                                 {kFirstTabX + kTabStep * t, 0.0f}, kTabSize);
        AddImage(tab, nullptr, Palette::White, true);  // the controller gives it its background sprite
        Button& button = tab.AddComponent<Button>();
        TabButton& handler = tab.AddComponent<TabButton>();
        button.onClick = [tabButton = Handle<TabButton>(&handler)] {
            if (tabButton) tabButton->OnClick();
        };
    }
}

// One row: the part's own text is the level label; its children "Text" (the stat) and "Button" (the price).
void CreateRow(World& newWorld, GameObject& newBackground, const char* newName, float newY,
               ColorRGBA newAccent, GameplayManager& newController, void (GameplayManager::*newHandler)()) {
    GameObject& stripe =
        Widget(newWorld, newBackground, std::string(newName) + "Stripe", {0.0f, newY}, {1000.0f, 138.0f});
    AddImage(stripe, LoadSprite(newWorld, ArtPaths::SpritePanel), Palette::Panel, false);
    AddImage(Widget(newWorld, stripe, "Accent", {-490.0f, 0.0f}, {14.0f, 118.0f}), nullptr, newAccent, false);

    GameObject& part = Widget(newWorld, newBackground, newName, {-250.0f, newY + 30.0f}, {440.0f, 50.0f});
    AddText(part, "", 36.0f, Palette::Muted, TextAlignment::Left);
    AddText(Widget(newWorld, part, "Text", {0.0f, -56.0f}, {440.0f, 62.0f}), "", 50.0f, Palette::White,
            TextAlignment::Left);
    Button& button = LabelledButton(newWorld, part, "Button", {580.0f, -28.0f}, {300.0f, 112.0f},
                                    Palette::Green, "", 50.0f);
    button.interactable = false;  // nothing is affordable before the controller has priced the row
    Bind(button, newController, newHandler);
}

void CreateRows(World& newWorld, GameObject& newTabPart, GameplayManager& newController) {
    GameObject& background =
        Widget(newWorld, newTabPart, "UpgradeBackground", {0.0f, kRowsY - kStripY}, kRowsSize);
    AddImage(background, LoadSprite(newWorld, ArtPaths::SpritePanel), Palette::PanelLight, false);
    CreateRow(newWorld, background, "PowerPart", 158.0f, Palette::Red, newController,
              &GameplayManager::PowerButton);
    CreateRow(newWorld, background, "SpeedPart", 0.0f, Palette::Gold, newController,
              &GameplayManager::SpeedButton);
    CreateRow(newWorld, background, "IncomePart", -158.0f, Palette::Green, newController,
              &GameplayManager::IncomeButton);
}

void CreateGunIcons(World& newWorld, GameObject& newUpgradePart) {
    // The holder has no image of its own: the controller takes every image under it as a tab icon.
    GameObject& icons = newWorld.CreateObject("GunIcons", &newUpgradePart);
    icons.SetLocalPosition({0.0f, kStripY - newUpgradePart.LocalPosition().y, 0.0f});
    for (int t = 0; t < kTabCount; ++t) {
        GameObject& icon = Widget(newWorld, icons, "Icon" + std::to_string(t),
                                  {kFirstTabX + kTabStep * t, 6.0f}, {128.0f, 100.0f});
        AddImage(icon, nullptr, Palette::White, false);  // icons let touches through to their tab
    }
}

void CreateLock(World& newWorld, GameObject& newInterface) {
    GameObject& lock = Widget(newWorld, newInterface, "LockBackground", {0.0f, kRowsY}, kRowsSize);
    AddImage(lock, LoadSprite(newWorld, ArtPaths::SpritePanel), {0.05f, 0.06f, 0.11f, 0.94f}, true);
    AddImage(Widget(newWorld, lock, "Lock", {0.0f, 70.0f}, {140.0f, 140.0f}),
             LoadSprite(newWorld, ArtPaths::SpriteLock), Palette::Gold, false);
    AddText(Widget(newWorld, lock, "Hint", {0.0f, -80.0f}, {900.0f, 70.0f}), "Buy your first gun above!",
            50.0f, Palette::White);
}

void CreateBuyButton(World& newWorld, GameObject& newInterface, GameplayManager& newController) {
    // See-through, with the price along its bottom edge, so the gun for sale shows under it.
    Button& buy = LabelledButton(newWorld, newInterface, "BuyButton", {kFirstTabX, kStripY}, kTabSize,
                                 {0.24f, 0.78f, 0.36f, 0.55f}, "", 42.0f);
    GameObject& label = *buy.Object().Find("Label");
    label.SetLocalPosition({0.0f, -48.0f, 0.0f});
    label.GetComponent<RectTransform>()->size = {kTabSize.x, 52.0f};
    Bind(buy, newController, &GameplayManager::BuyButton);
    // A gentle pulse while the next gun is affordable; the controller switches it on and off.
    LocalResize& pulse = buy.Object().AddComponent<LocalResize>();
    pulse.targets = {{1.1f, 1.1f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    pulse.velocity = 0.35f;
    pulse.delayTime = 0.2f;
    pulse.autoBegin = true;
    pulse.loop = true;
}

}  // namespace

namespace Scene {

void CreateUpgradePart(World& newWorld, GameObject& newInterface, GameplayManager& newController) {
    GameObject& upgrade = newWorld.CreateObject("UpgradePart", &newInterface);
    upgrade.SetLocalPosition({0.0f, -620.0f, 0.0f});
    AddImage(Widget(newWorld, upgrade, "Background", {0.0f, 0.0f}, {1080.0f, 680.0f}),
             LoadSprite(newWorld, ArtPaths::SpritePanel), Palette::Panel, false);

    GameObject& tabPart = newWorld.CreateObject("TabPart", &upgrade);
    tabPart.SetLocalPosition({0.0f, kStripY - upgrade.LocalPosition().y, 0.0f});
    CreateTabs(newWorld, tabPart);
    CreateRows(newWorld, tabPart, newController);
    CreateGunIcons(newWorld, upgrade);

    // Later siblings draw on top: the lock covers the rows, the buy button sits over its tab.
    CreateLock(newWorld, newInterface);
    CreateBuyButton(newWorld, newInterface, newController);
}

}  // namespace Scene
