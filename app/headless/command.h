#pragma once

#include <optional>
#include <string>

#include "app/headless/session.h"

/// The flag values of `ringfire headless` as typed.
struct HeadlessFlags {
    std::string dataDir;
    std::string frames;
    std::string dt;
    std::string seed;
    std::string inputPath;
    std::string statePath;
    std::string screen;
};

/// Checks and converts the flags; on a bad value returns nothing and sets `newError` to a message naming the
/// flag, the value and what it takes. Empty strings keep the defaults.
std::optional<HeadlessOptions> ParseHeadlessFlags(const HeadlessFlags& newFlags, std::string& newError);
