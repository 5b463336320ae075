#include "app/simulate/autoplayer.h"

#include <cstdlib>
#include <string>

namespace {

InputEvent PressOf(const std::string& newName) {
    InputEvent event;
    event.kind = InputEvent::Kind::Press;
    event.name = newName;
    return event;
}

InputEvent TapAt(Vec2 newPoint) {
    InputEvent event;
    event.kind = InputEvent::Kind::Tap;
    event.x = newPoint.x;
    event.y = newPoint.y;
    return event;
}

bool Pressable(const WidgetView& newWidget) {
    return newWidget.shown && newWidget.interactable;
}

const WidgetView& ButtonOf(const GameView& newView, Purchase::Kind newKind) {
    switch (newKind) {
        case Purchase::Kind::Power:
            return newView.powerButton;
        case Purchase::Kind::Speed:
            return newView.speedButton;
        case Purchase::Kind::Income:
            return newView.incomeButton;
        case Purchase::Kind::Gun:
            break;
    }
    return newView.buyButton;
}

const char* PressNameOf(Purchase::Kind newKind) {
    switch (newKind) {
        case Purchase::Kind::Power:
            return "PowerButton";
        case Purchase::Kind::Speed:
            return "SpeedButton";
        case Purchase::Kind::Income:
            return "IncomeButton";
        case Purchase::Kind::Gun:
            break;
    }
    return "BuyButton";
}

}  // namespace

Autoplayer::Autoplayer(Strategy newStrategy, double newInterval)
    : strategy(newStrategy), interval(newInterval) {}

std::optional<InputEvent> Autoplayer::Act(const GameView& newView, long long newFrame) {
    // A tap begins in one frame and lifts in the next; the next touch may begin after that.
    if (!Ready(newView.time, newFrame)) return std::nullopt;
    target = strategy ? strategy(newView) : std::nullopt;
    // The player looks again one interval later, whether or not it touched anything now.
    lastTime = newView.time;
    std::optional<InputEvent> touch;
    if (Pressable(newView.levelButton)) {
        touch = PressOf("LevelButton");
    } else {
        std::optional<InputEvent> shop = ShopTouch(newView);
        // Pickups and the shop take turns, so money that a tap cannot reach never blocks the shop.
        if (!newView.pickups.empty() && (!lastWasPickup || !shop))
            touch = TapAt(newView.pickups.front());
        else
            touch = std::move(shop);
    }
    if (!touch) return std::nullopt;
    lastWasPickup = touch->kind == InputEvent::Kind::Tap;
    lastFrame = newFrame;
    touch->frame = static_cast<int>(newFrame);
    return touch;
}

std::optional<InputEvent> Autoplayer::ShopTouch(const GameView& newView) {
    if (!target || newView.money < target->price) return std::nullopt;
    if (target->kind == Purchase::Kind::Gun) {
        if (Pressable(newView.buyButton)) return PressOf("BuyButton");
        // The buy button stands over the next gun's tab, shown only while that tab is on the strip.
        if (!newView.buyButton.shown && !newView.guns.empty())
            return SelectGun(newView, static_cast<int32_t>(newView.guns.size()) - 1);
        return std::nullopt;
    }
    if (newView.selected != target->gun) return SelectGun(newView, target->gun);
    if (!Pressable(ButtonOf(newView, target->kind))) return std::nullopt;
    return PressOf(PressNameOf(target->kind));
}

std::optional<InputEvent> Autoplayer::SelectGun(const GameView& newView, int32_t newGun) {
    if (newView.selected == newGun) return std::nullopt;
    // The tab of that gun, or the owned tab nearest to it: the strip pages toward the selection.
    int best = -1;
    for (size_t t = 0; t < newView.tabs.size(); ++t) {
        const TabView& tab = newView.tabs[t];
        if (tab.selected || !Pressable(tab.widget) || tab.gun >= static_cast<int32_t>(newView.guns.size()))
            continue;
        if (best < 0 ||
            std::abs(tab.gun - newGun) < std::abs(newView.tabs[static_cast<size_t>(best)].gun - newGun))
            best = static_cast<int>(t);
    }
    if (best < 0) return std::nullopt;
    return PressOf("Tab" + std::to_string(best));
}
