#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/art/atlas.h"

/// "Sprites/Icons": 18 round icons; entry 5 is sound on and entry 16 sound off.
SpriteSheet MakeIconSheet();
/// "Sprites/Backgrounds": 12 rounded tiles for tabs and buttons; entry 1 is a tab whose gun is not owned,
/// 7 the selected tab, 10 another owned gun's tab. Nine-slice borders are set.
SpriteSheet MakeBackgroundSheet();
/// The interface sprites named in art/paths.h (panel, button, bar, lock, coin, hand, close, glow ring,
/// sparkle), as (path, sprite): white and
/// grey with a dark outline, so an image's colour tints them.
std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> MakeUiSprites();
/// The effect sprites named in art/paths.h (blood, spark, flash, smoke, shine, fire), as (path, sprite).
std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> MakeEffectSprites();
/// One icon per gun, as ("Sprites/" + gun name, sprite), in gun-table order.
std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> MakeGunIcons();
