#pragma once

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/widgets.h"

class GameObject;
class World;
struct Sprite;

// Small builders for the interface: every widget is an object with a RectTransform placed in canvas units
// relative to its parent (x right, y up, from the parent's pivot).
namespace SceneWidgets {

/// A bare widget object of a size at a local position.
GameObject& Widget(World& newWorld, GameObject& newParent, std::string newName, Vec2 newPosition,
                   Vec2 newSize);
/// An image widget; `newTouches` makes it take touches (buttons, blockers).
Image& AddImage(GameObject& newObject, std::shared_ptr<Sprite> newSprite, ColorRGBA newColor,
                bool newTouches);
/// A text label filling its widget.
Text& AddText(GameObject& newObject, std::string newText, float newFontSize, ColorRGBA newColor,
              TextAlignment newAlignment = TextAlignment::Center);
/// A labelled button: an image that takes touches, a Button, and a child "Label" text.
Button& LabelledButton(World& newWorld, GameObject& newParent, std::string newName, Vec2 newPosition,
                       Vec2 newSize, ColorRGBA newColor, std::string newLabel, float newFontSize);
/// A sprite from the resources, or nullptr while the art is not there (widgets then draw their colour).
std::shared_ptr<Sprite> LoadSprite(World& newWorld, const char* newPath);

/// Colours of the interface, one palette for every panel.
namespace Palette {
inline constexpr ColorRGBA Panel = {0.11f, 0.13f, 0.22f, 0.92f};
inline constexpr ColorRGBA PanelLight = {0.20f, 0.24f, 0.38f, 1.0f};
inline constexpr ColorRGBA Gold = {1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr ColorRGBA Green = {0.24f, 0.78f, 0.36f, 1.0f};
inline constexpr ColorRGBA Orange = {1.0f, 0.55f, 0.15f, 1.0f};
inline constexpr ColorRGBA Red = {0.93f, 0.25f, 0.25f, 1.0f};
inline constexpr ColorRGBA White = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr ColorRGBA Muted = {0.72f, 0.76f, 0.88f, 1.0f};
inline constexpr ColorRGBA Shadow = {0.0f, 0.0f, 0.0f, 0.45f};
}  // namespace Palette

}  // namespace SceneWidgets
