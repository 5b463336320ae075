#pragma once

#include <string>
#include <string_view>

/// Writes a whole text file for a tool (state JSON, simulation reports): a file (or nothing) at `newPath` is
/// replaced through a temporary file, so a full disk leaves the old file or none, never a cut-short one; a
/// device or FIFO (/dev/stdout) is written directly. Returns an empty string or the error.
std::string WriteTextFile(const std::string& newPath, std::string_view newText);
