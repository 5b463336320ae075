#pragma once

#include <CLI/CLI.hpp>

// Each command of the `ringfire` executable adds its own subcommand in its own file; main() wires them.
