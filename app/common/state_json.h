#pragma once

#include <nlohmann/json.hpp>

class World;

/// What the player sees and what the game holds after a frame, as the state JSON of the command-line
/// contract: frame, time, record, texts, shown, interactable, fill, monster, guns, orders, tabs, pickups,
/// objects, rects and notices. Keys keep that order; amounts are decimal strings. Built from the world's
/// controller (`GameplayManager::Instance`) and the live record; before start-up only the frame, time and
/// record are filled.
nlohmann::ordered_json StateJson(const World& newWorld, long long newFrame);

/// A 32-bit float as the JSON number that prints as its shortest text (0.1f prints as 0.1).
double FloatJson(float newValue);
