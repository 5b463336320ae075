#pragma once

#include <optional>
#include <string_view>

#include "platform/math.h"

class Button;
class World;

/// The button a press name stands for ("BuyButton", "PowerButton", ..., "Tab0".."Tab4": entry N of the
/// controller's tab list, "NoticeClose": the notice's close control), or nullptr when the name is unknown or
/// the controller has not started.
Button* PressTarget(std::string_view newName);

/// The widget's rect on the screen in window pixels (origin top left, y down), hidden or not.
std::optional<Rect> PressRect(std::string_view newName);
