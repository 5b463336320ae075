#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/big_integer.h"
#include "platform/math.h"

class World;

/// A pressable widget as the player sees it: shown and pressable. The autoplayer presses a widget by its
/// name, and the press finds where it is at that moment.
struct WidgetView {
    bool shown = false;
    bool interactable = false;
};

/// One owned gun as the upgrade panel and the record tell it.
struct GunView {
    int32_t powerLevel = 1;
    int32_t speedLevel = 1;
    int32_t incomeLevel = 1;
    BigInteger power;
    float speed = 0.0f;
    BigInteger income;
};

/// Whether two views of a gun are the same, the speed bit for bit (as a strategy reads it).
bool SameGun(const GunView& newA, const GunView& newB);

/// One tab of the gun strip.
struct TabView {
    int32_t gun = 0;
    WidgetView widget;
    bool selected = false;
};

/// What the autoplayer looks at before it touches the screen: the record, the upgrade panel, the buttons and
/// where money pickups lie on the screen. Plain values, so strategies can be tried on made-up views.
struct GameView {
    double time = 0.0;
    int32_t level = 1;
    bool levelComplete = false;
    BigInteger money;
    std::vector<GunView> guns;
    int32_t selected = 0;
    WidgetView levelButton;
    WidgetView buyButton;
    WidgetView powerButton;
    WidgetView speedButton;
    WidgetView incomeButton;
    std::array<TabView, 5> tabs;
    /// Window points of the pickups that have come to rest, clear of any widget.
    std::vector<Vec2> pickups;
};

/// Reads the view from the running game (the controller, the record, the camera); an empty view before
/// start-up.
GameView ReadGameView(const World& newWorld);
