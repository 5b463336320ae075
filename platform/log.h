#pragma once

#include <functional>
#include <string_view>

/// The platform log. Lines go to the current World's sink when one is set (tests capture them), else to
/// standard error.
namespace Log {
using Sink = std::function<void(std::string_view newLine)>;
void Info(std::string_view newLine);
void Error(std::string_view newLine);
}  // namespace Log
