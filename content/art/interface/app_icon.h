#pragma once

#include "content/art/canvas.h"

/// The game's icon for a phone's home screen: a monster inside a ring of fire on the night-blue of the page,
/// drawn edge to edge (the square is the icon; launchers round or cut its corners) with everything that
/// matters inside the middle 80 %, so masked launcher shapes keep it whole. `newSize` pixels square.
ArtCanvas MakeAppIcon(int newSize);
