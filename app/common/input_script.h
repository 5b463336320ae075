#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One line of an input script: what happens, and in which frame (frame 1 follows start-up).
struct InputEvent {
    enum class Kind { Tap, Press, Hide, Show, State };

    int frame = 0;
    Kind kind = Kind::Tap;
    float x = 0.0f;  // Tap: screen point in pixels, origin top left
    float y = 0.0f;
    std::string name;  // Press: a widget's press name; State: the file to write
    int line = 0;      // line number in the script, for messages
};

/// The events of a script in frame order (events of one frame keep their script order), or the first error.
struct InputScript {
    std::vector<InputEvent> events;
    std::string error;  // "line N: ..." when the script is bad; empty otherwise

    bool Ok() const { return error.empty(); }
};

/// The widget names that `press` accepts, in the order the state JSON's `rects` lists them.
const std::vector<std::string>& PressNames();

/// Parses script text: `<frame> tap <x> <y>`, `<frame> press <name>`, `<frame> hide`, `<frame> show`,
/// `<frame> state <file>`; blank lines and `#` comments are skipped.
InputScript ParseInputScript(std::string_view newText);
/// Reads and parses a script file; an unreadable file is an error naming the path.
InputScript ReadInputScript(const std::string& newPath);
