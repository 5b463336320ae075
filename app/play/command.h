#pragma once

#include <cstdint>
#include <ostream>
#include <string>

/// What `ringfire [play]` was asked to do.
struct PlayOptions {
    std::string dataDir;  // empty: the per-user data directory
    int width = 540;      // window size in window units
    int height = 960;
    std::string inputPath;       // an input script, or empty
    long long frames = 0;        // stop after this many frames (0: run until the window closes)
    std::string screenshotPath;  // a PNG written after the last frame, or empty
    std::uint32_t seed = 1;
};

/// Parses "WxH" (e.g. "540x960") into positive sizes of at most 16384; false for anything else.
bool ParseWindowSize(const std::string& newText, int& newWidth, int& newHeight);

/// Opens the game window and plays until it closes or the frame count is reached. Returns 0, or 1 with a
/// message on `newErr` (no display, a bad script, a screenshot that cannot be written).
int RunPlay(const PlayOptions& newOptions, std::ostream& newErr);
