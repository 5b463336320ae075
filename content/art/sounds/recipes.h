#pragma once

#include <vector>

#include "platform/audio_clip.h"

/// Every sound of the game, synthesised from noise and oscillators: one shot per gun kind
/// ("Sounds/Shot/" + gun name), the explosion, money, upgrade, fail and button click sounds. Each clip's name
/// is its resource path.
std::vector<AudioClip> MakeSounds();
