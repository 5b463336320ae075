/*
 * Turns the text of an input script into events sorted by frame, or into one error message with no
 * events. ParseInputScript cuts the text into lines, strips comments and reads the frame number,
 * then ParseAction reads the rest by taking words off the front of a shared view with NextWord.
 * Events copy the names they need, so they do not depend on the script text once parsing is done.
 * Reading stops at the first bad line.
 */
#include "app/common/input_script.h"

#include "platform/storage.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Also drops '\r', so a script with CRLF line ends parses like one with plain newlines.
std::string_view Trim(std::string_view newText) {
    const auto first = newText.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = newText.find_last_not_of(" \t\r");
    return newText.substr(first, last - first + 1);
}

// A comment starts at a '#' that opens the line or follows a blank, so "a#b.json" stays a file name.
std::string_view StripComment(std::string_view newLine) {
    for (size_t i = 0; i < newLine.size(); ++i) {
        if (newLine[i] == '#' && (i == 0 || newLine[i - 1] == ' ' || newLine[i - 1] == '\t')) {
            return newLine.substr(0, i);
        }
    }
    return newLine;
}

// Splits off the first blank-separated word; `newRest` keeps what follows it, trimmed.
std::string_view NextWord(std::string_view& newRest) {
    newRest = Trim(newRest);
    const auto end = newRest.find_first_of(" \t");
    // With no blank left `end` is npos, and substr then takes the whole remainder as the word.
    const std::string_view word = newRest.substr(0, end);
    newRest = end == std::string_view::npos ? std::string_view{} : Trim(newRest.substr(end));
    return word;
}

bool ParseInt(std::string_view newText, int& newValue) {
    const auto* end = newText.data() + newText.size();
    const auto result = std::from_chars(newText.data(), end, newValue);
    // Requiring `ptr` to reach the end refuses "12x", which from_chars alone would read as 12; a
    // number too large for int sets `ec`.
    return result.ec == std::errc{} && result.ptr == end;
}

// strtof rather than from_chars: the web build's C++ library has no floating-point from_chars. The program
// never sets a locale, so the decimal point is ".".
bool ParseCoordinate(std::string_view newText, float& newValue) {
    const std::string text(newText);
    // from_chars' grammar: no leading blank or '+', no hexadecimal.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+' ||
        text.find_first_of("xX") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an old value would otherwise
    // refuse a good number.
    errno = 0;
    newValue = std::strtof(text.c_str(), &end);
    // strtof also accepts "inf" and "nan"; the isfinite test keeps them out of the tap position.
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(newValue);
}

std::string LineError(int newLine, const std::string& newMessage) {
    return "line " + std::to_string(newLine) + ": " + newMessage;
}

// Parses the words after the frame number; returns an error message or an empty string.
std::string ParseAction(std::string_view newRest, InputEvent& newEvent) {
    const std::string verb(NextWord(newRest));
    if (verb == "tap") {
        const std::string_view x = NextWord(newRest);
        const std::string_view y = NextWord(newRest);
        // A missing x leaves y empty as well, so testing y covers both; anything still in
        // `newRest` is a third word.
        if (y.empty() || !newRest.empty()) return "tap needs exactly two numbers: <frame> tap <x> <y>";
        if (!ParseCoordinate(x, newEvent.x) || !ParseCoordinate(y, newEvent.y)) {
            return "tap position '" + std::string(x) + " " + std::string(y) + "' is not two numbers";
        }
        newEvent.kind = InputEvent::Kind::Tap;
        return {};
    }
    if (verb == "press") {
        const std::string name(NextWord(newRest));
        if (name.empty() || !newRest.empty()) return "press needs one widget name: <frame> press <name>";
        const auto& names = PressNames();
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            std::string known;
            for (const auto& each : names) known += (known.empty() ? "" : " ") + each;
            return "unknown widget '" + name + "' (known: " + known + ")";
        }
        newEvent.kind = InputEvent::Kind::Press;
        newEvent.name = name;
        return {};
    }
    if (verb == "hide" || verb == "show") {
        if (!newRest.empty()) return verb + " takes nothing after it";
        newEvent.kind = verb == "hide" ? InputEvent::Kind::Hide : InputEvent::Kind::Show;
        return {};
    }
    if (verb == "state") {
        // The rest of the line is the file name, so a path may hold blanks.
        if (newRest.empty()) return "state needs a file: <frame> state <file>";
        newEvent.kind = InputEvent::Kind::State;
        // The comment was stripped before this point, so a blank followed by '#' ends the file
        // name: "a #b.json" gives "a".
        newEvent.name = std::string(newRest);
        return {};
    }
    if (verb.empty()) return "an event is missing after the frame number";
    return "unknown event '" + verb + "' (known: tap press hide show state)";
}

}  // namespace

// Built once on the first call and shared by reference. ParseAction accepts exactly these names
// and the state JSON lists a rect for each, so a new name also needs a case in PressTarget, or it
// has no button and its rect is null.
const std::vector<std::string>& PressNames() {
    static const std::vector<std::string> names = {
        "BuyButton", "PowerButton", "SpeedButton", "IncomeButton", "LevelButton", "AudioButton",
        "Tab0",      "Tab1",        "Tab2",        "Tab3",         "Tab4",        "NoticeClose"};
    return names;
}

InputScript ParseInputScript(std::string_view newText) {
    InputScript script;
    int lineNumber = 0;
    size_t start = 0;
    // `<=` lets the text after the last newline count as a line, even when empty. When no newline
    // is left `end` is the text size, so `start` moves past it and the loop ends.
    while (start <= newText.size()) {
        const auto end = std::min(newText.find('\n', start), newText.size());
        ++lineNumber;
        std::string_view rest = Trim(StripComment(newText.substr(start, end - start)));
        start = end + 1;
        if (rest.empty()) continue;

        InputEvent event;
        event.line = lineNumber;
        const std::string_view frameWord = NextWord(rest);
        // from_chars reads a minus sign, so "-5" parses and is refused by the range test, as is 0.
        if (!ParseInt(frameWord, event.frame) || event.frame < 1) {
            script.error = LineError(
                lineNumber, "'" + std::string(frameWord) + "' is not a frame number (a whole number from 1)");
            // Events of the good lines before this one are dropped, so a caller never gets half a
            // script.
            script.events.clear();
            return script;
        }
        if (std::string message = ParseAction(rest, event); !message.empty()) {
            script.error = LineError(lineNumber, message);
            script.events.clear();
            return script;
        }
        script.events.push_back(std::move(event));
    }
    // The sort must be stable: with lines "5 tap 1 1", "2 hide", "5 show" the order becomes hide,
    // tap, show, and the two events of frame 5 stay as written.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScript ReadInputScript(const std::string& newPath) {
    // A folder, FIFO or device is refused: a folder would otherwise read as an empty script.
    std::vector<uint8_t> bytes;
    if (std::string error = Storage::ReadFile(newPath, bytes); !error.empty()) {
        InputScript script;
        // The storage message is passed on as it is, without the "line N:" that parse errors
        // carry.
        script.error = error;
        return script;
    }
    return ParseInputScript(std::string(bytes.begin(), bytes.end()));
}
