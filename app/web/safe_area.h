#pragma once

// Web build only: the screen edges the phone keeps for itself (notch, home bar), as the page measures them
// with CSS env(safe-area-inset-*).

class World;

/// Gives the World the page's last measured safe insets in pixels of a newWidth x newHeight screen (the size
/// the frame is about to be laid out at); an empty size keeps the insets it has.
void ApplyWebSafeInsets(World& newWorld, int newWidth, int newHeight);
