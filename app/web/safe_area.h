#pragma once

// Web build only: the screen edges the phone keeps for itself (notch, home bar), as the page measures them
// with CSS env(safe-area-inset-*).

class World;

/// Gives the World the page's last measured safe insets in screen pixels of its current size.
void ApplyWebSafeInsets(World& newWorld);
