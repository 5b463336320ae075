#pragma once

// Null-safe writes to the interface: a widget the scene lacks is skipped rather than dereferenced, so an
// incomplete scene shows less instead of crashing (start-up names what is missing once).

#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/widgets.h"

inline void SetText(const Handle<Text>& newLabel, std::string newText) {
    if (newLabel) newLabel->text = std::move(newText);
}

inline void SetFill(const Handle<Image>& newImage, float newFill) {
    if (newImage) newImage->fillAmount = newFill;
}

inline void SetActive(const ObjectHandle& newObject, bool newActive) {
    if (newObject) newObject->SetActive(newActive);
}

inline void SetInteractable(const Handle<Button>& newButton, bool newInteractable) {
    if (newButton) newButton->interactable = newInteractable;
}

/// The first Text on a button's object or its descendants, inactive ones included (the buy button's label is
/// written while the button is hidden).
inline Text* ButtonLabel(const Handle<Button>& newButton) {
    return newButton ? newButton->Object().GetComponentInChildren<Text>(true) : nullptr;
}
