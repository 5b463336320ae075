#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The floor that every per-frame save pays: newBytes written to a fresh newTemp and renamed over newPath.
/// Aborts on a failure, since a benchmark of a failing disk measures nothing.
void WriteAndRename(const std::string& newPath, const std::string& newTemp,
                    const std::vector<uint8_t>& newBytes);
