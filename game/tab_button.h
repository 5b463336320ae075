#pragma once

#include <cstdint>

#include "platform/behaviour.h"

/// One gun tab of the upgrade panel. Its object carries the tab's Button and its background Image.
class TabButton : public Behaviour {
public:
    /// The gun-table row the tab shows; rewritten by GameplayManager::UpdateUpgrade.
    int32_t id = 0;

    /// Bound to the tab's button: releases the selected tab and selects this tab's gun.
    void OnClick();
};
