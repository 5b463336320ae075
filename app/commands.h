#pragma once

#include <CLI/CLI.hpp>

/// Refuses an empty value (`--frames ''`), which would otherwise read as a flag not given.
inline CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& newValue) {
            return newValue.empty() ? std::string("needs a value, not ''") : std::string();
        },
        "", "NOT_EMPTY");
}

// Each command of the `ringfire` executable adds its own subcommand in its own file; main() wires them.

/// `save show FILE` and `save write JSON OUT`: look into and make save files.
void AddSaveCommand(CLI::App& newApp);

/// `play` (also what runs without a command): the game in a window. See app/play/command.h.
void AddPlayCommand(CLI::App& newApp);

/// `headless --data-dir DIR ...`: the game without a window, driven by an input script. See
/// app/headless/session.h.
void AddHeadlessCommand(CLI::App& newApp);

/// `simulate --data-dir DIR --hours H ...`: an automatic player for hours of game time, charted. See
/// app/simulate/command.h.
void AddSimulateCommand(CLI::App& newApp);
