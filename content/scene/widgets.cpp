/*
 * Assembles interface widgets in small steps: Widget makes the child object with its
 * RectTransform, then AddImage or AddText puts a visual component on an existing object.
 * LabelledButton chains all of these, and the builders return references so that callers can
 * adjust the result afterwards.
 */
#include "content/scene/widgets.h"

#include "platform/game_object.h"
#include "platform/world.h"

namespace SceneWidgets {

GameObject& Widget(World& newWorld, GameObject& newParent, std::string newName, Vec2 newPosition,
                   Vec2 newSize) {
    GameObject& object = newWorld.CreateObject(std::move(newName), &newParent);
    object.SetLocalPosition({newPosition.x, newPosition.y, 0.0f});
    object.AddComponent<RectTransform>().size = newSize;
    return object;
}

Image& AddImage(GameObject& newObject, std::shared_ptr<Sprite> newSprite, ColorRGBA newColor,
                bool newTouches) {
    Image& image = newObject.AddComponent<Image>();
    image.sprite = std::move(newSprite);
    image.color = newColor;
    image.raycastTarget = newTouches;
    return image;
}

Text& AddText(GameObject& newObject, std::string newText, float newFontSize, ColorRGBA newColor,
              TextAlignment newAlignment) {
    Text& text = newObject.AddComponent<Text>();
    text.text = std::move(newText);
    text.fontSize = newFontSize;
    text.color = newColor;
    text.alignment = newAlignment;
    return text;
}

Button& LabelledButton(World& newWorld, GameObject& newParent, std::string newName, Vec2 newPosition,
                       Vec2 newSize, ColorRGBA newColor, std::string newLabel, float newFontSize) {
    GameObject& object = Widget(newWorld, newParent, std::move(newName), newPosition, newSize);
    AddImage(object, LoadSprite(newWorld, "Sprites/UI/Button"), newColor, true);
    Button& button = object.AddComponent<Button>();
    // The text sits on a child of the button's own size, so a caller can find it by the name
    // "Label" and move or resize it alone, as the buy button does to put its price along the
    // bottom edge.
    GameObject& label = Widget(newWorld, object, "Label", {0.0f, 0.0f}, newSize);
    AddText(label, std::move(newLabel), newFontSize, Palette::White);
    return button;
}

std::shared_ptr<Sprite> LoadSprite(World& newWorld, const char* newPath) {
    // Looked up through the sheet so a missing sprite gives nullptr without a log line per widget.
    const SpriteSheet& sheet = newWorld.GetResources().LoadSheet(newPath);
    // Only the sheet's first sprite is used; the empty check has to come first because front()
    // needs at least one element.
    return sheet.empty() ? nullptr : sheet.front();
}

}  // namespace SceneWidgets
