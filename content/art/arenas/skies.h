#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/material.h"

/// The five skies as ("Skyboxes/" + sky name, material), in the order of the sky table: Daybreak, Midday,
/// Midnight, Evening, Sunset.
///
/// Each is a ShaderKind::Sky material: `color` is the zenith and `emissionColor` the horizon; its float
/// properties describe the rest, for the renderer's sky:
///   "_Rotation"                   turn about the vertical axis in degrees (the game sets it every frame)
///   "_BottomR", "_BottomG", "_BottomB"   colour below the horizon
///   "_SunR", "_SunG", "_SunB"     sun (or moon) colour; "_SunX", "_SunY", "_SunZ" direction toward it
///   "_SunSize"                    angular size of its disc (1 - cosine), 0 for none
///   "_Clouds"                     cloud cover 0..1; "_CloudR", "_CloudG", "_CloudB" their colour
///   "_Stars"                      star density 0..1
std::vector<std::pair<std::string, std::shared_ptr<Material>>> MakeSkies();
