// The interface's answers to the player, added over the finished menus and shop: the money counter's bump,
// flashes on the shop rows and tabs, the first-time hint, the notice panel, the selected gun's name and the
// click of every button. The Feedback behaviour on the player interface drives them.
#include <string>

#include "behaviours/bump.h"
#include "behaviours/flash.h"
#include "behaviours/local_move.h"
#include "content/art/paths.h"
#include "content/scene/parts.h"
#include "content/scene/widgets.h"
#include "game/feedback.h"
#include "platform/audio.h"
#include "platform/world.h"

using namespace SceneWidgets;

namespace {

constexpr int kNoticeLines = 4;
constexpr Vec2 kNoticeSize = {1010.0f, 210.0f};
// Under the level bar, arena name and boss clock: the money bar and the sound button stay free.
constexpr float kNoticeY = 430.0f;
// Between the tab strip and the upgrade rows, in canvas units.
constexpr float kGunNameY = -458.0f;

// A clear overlay over newBackground that a Flash on newRow lights up.
void AddFlash(World& newWorld, GameObject* newBackground, GameObject* newRow, Vec2 newSize) {
    if (!newBackground || !newRow) return;
    Image& overlay = AddImage(Widget(newWorld, *newBackground, "Flash", {0.0f, 0.0f}, newSize),
                              LoadSprite(newWorld, ArtPaths::SpritePanel), {1.0f, 1.0f, 0.8f, 0.0f}, false);
    Flash& flash = newRow->AddComponent<Flash>();
    flash.image = &overlay;
    flash.color = {1.0f, 0.95f, 0.6f, 0.7f};
    flash.time = 0.45f;
}

void AddShopFlashes(World& newWorld, GameObject& newInterface) {
    GameObject* tabPart = newInterface.Find("UpgradePart/TabPart");
    if (!tabPart) return;
    for (const char* row : {"PowerPart", "SpeedPart", "IncomePart"}) {
        GameObject* stripe = tabPart->Find(std::string("UpgradeBackground/") + row + "Stripe");
        GameObject* part = tabPart->Find(std::string("UpgradeBackground/") + row);
        const auto* rect = stripe ? stripe->GetComponent<RectTransform>() : nullptr;
        if (rect) AddFlash(newWorld, stripe, part, rect->size);
    }
    for (int t = 0; t < tabPart->ChildCount(); ++t) {
        GameObject& tab = tabPart->GetChild(t);
        const auto* rect = tab.GetComponent<RectTransform>();
        if (rect && tab.name.rfind("Tab", 0) == 0) AddFlash(newWorld, &tab, &tab, rect->size);
    }
}

GameObject& CreateHint(World& newWorld, GameObject& newInterface) {
    GameObject& hint = newWorld.CreateObject("Hint", &newInterface);
    GameObject& hand = Widget(newWorld, hint, "Hand", {0.0f, 70.0f}, {100.0f, 143.0f});
    AddImage(hand, LoadSprite(newWorld, ArtPaths::SpriteHand), {1.0f, 0.9f, 0.78f, 1.0f}, false);
    // The hand taps the air over the coin.
    LocalMove& tap = hand.AddComponent<LocalMove>();
    tap.targets = {{0.0f, 110.0f, 0.0f}, {0.0f, 70.0f, 0.0f}};
    tap.velocity = 120.0f;
    tap.autoBegin = true;
    tap.loop = true;
    GameObject& label = Widget(newWorld, hint, "Text", {0.0f, 205.0f}, {600.0f, 76.0f});
    AddImage(label, LoadSprite(newWorld, ArtPaths::SpritePanel), Palette::Panel, false);
    AddText(label, "Tap to collect", 52.0f, Palette::Gold);
    hint.SetActive(false);
    return hint;
}

GameObject& CreateNotice(World& newWorld, GameObject& newMenu, Feedback& newFeedback) {
    GameObject& panel = Widget(newWorld, newMenu, "Notice", {0.0f, kNoticeY}, kNoticeSize);
    AddImage(panel, LoadSprite(newWorld, ArtPaths::SpritePanel), {0.16f, 0.10f, 0.10f, 0.95f}, true);
    AddImage(Widget(newWorld, panel, "Accent", {-kNoticeSize.x * 0.5f + 14.0f, 0.0f}, {12.0f, 170.0f}),
             nullptr, Palette::Orange, false);
    for (int i = 0; i < kNoticeLines; ++i) {
        const float y = 66.0f - 44.0f * static_cast<float>(i);
        Text& line =
            AddText(Widget(newWorld, panel, "Line" + std::to_string(i), {-40.0f, y}, {860.0f, 44.0f}), "",
                    34.0f, Palette::White, TextAlignment::Left);
        newFeedback.noticeLines.push_back(&line);
    }
    GameObject& close =
        Widget(newWorld, panel, "Close", {kNoticeSize.x * 0.5f - 60.0f, 50.0f}, {84.0f, 84.0f});
    AddImage(close, LoadSprite(newWorld, ArtPaths::SpriteClose), Palette::White, true);
    close.AddComponent<Button>().onClick = [feedback = Handle<Feedback>(&newFeedback)] {
        if (feedback) feedback->CloseNotice();
    };
    panel.SetActive(false);
    return panel;
}

Text* CreateGunName(World& newWorld, GameObject& newInterface) {
    GameObject* upgrade = newInterface.Find("UpgradePart");
    if (!upgrade) return nullptr;
    // The pill carries the name on itself, so the two show and hide as one.
    GameObject& name = Widget(newWorld, *upgrade, "GunName", {0.0f, kGunNameY - upgrade->LocalPosition().y},
                              {400.0f, 46.0f});
    AddImage(name, LoadSprite(newWorld, ArtPaths::SpritePanel), Palette::Panel, false);
    return &AddText(name, "", 36.0f, Palette::Gold);
}

template <class T>
T* ComponentAt(World& newWorld, const char* newPath) {
    GameObject* found = newWorld.Find(newPath);
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

namespace Scene {

void CreateFeedback(World& newWorld, GameObject& newInterface) {
    Feedback& feedback = newInterface.AddComponent<Feedback>();
    feedback.overlay = newInterface.GetHandle();
    if (GameObject* money = newInterface.Find("MenuPart/MoneyImage")) {
        money->AddComponent<Bump>();
        feedback.moneyCounter = money->GetHandle();
    }
    AddShopFlashes(newWorld, newInterface);
    feedback.gunName = CreateGunName(newWorld, newInterface);
    if (GameObject* menu = newInterface.Find("MenuPart"))
        feedback.noticePanel = CreateNotice(newWorld, *menu, feedback).GetHandle();
    feedback.hint = CreateHint(newWorld, newInterface).GetHandle();
    feedback.selectionMarker = ObjectHandle(newWorld.Find("SelectionMarker"));
    feedback.failAudio = ComponentAt<AudioSource>(newWorld, "Audios/Fail");
    // Every button of the interface clicks softly under the finger.
    Handle<AudioSource> click = ComponentAt<AudioSource>(newWorld, "Audios/Click");
    for (Button* button : newInterface.GetComponentsInChildren<Button>(true)) button->pressSound = click;
}

}  // namespace Scene
