// `ringfire headless --data-dir DIR [--frames N] [--dt SECONDS] [--seed N] [--input FILE] [--state FILE]
// [--screen WxH]`
#include "app/headless/command.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/commands.h"

namespace {

// The whole text must be one number: from_chars takes no leading blank or '+', and the end check
// refuses "12x", where parsing stops at the x. An out-of-range value fails through ec. In the
// "12x" case newValue already holds 12, so a caller must ignore it when this returns false.
template <class T>
bool ParseWhole(const std::string& newText, T& newValue) {
    const char* end = newText.data() + newText.size();
    const auto result = std::from_chars(newText.data(), end, newValue);
    return !newText.empty() && result.ec == std::errc{} && result.ptr == end;
}

// strtof rather than from_chars: the web build's C++ library has no floating-point from_chars. The program
// never sets a locale, so the decimal point is "."; from_chars' grammar (no blank, '+' or hexadecimal) is
// kept.
bool ParseSeconds(const std::string& newText, float& newValue) {
    // strtof would skip leading blanks and accept '+' and hexadecimal by itself, so those forms
    // are refused before it runs. The cast is needed because isspace is undefined for a negative
    // char.
    if (newText.empty() || std::isspace(static_cast<unsigned char>(newText.front())) ||
        newText.front() == '+' || newText.find_first_of("xX") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an old value would make a good
    // number look bad.
    errno = 0;
    newValue = std::strtof(newText.c_str(), &end);
    // "0.5s" fails because end stops at the s; "inf" and "nan" parse in full and are refused only
    // by isfinite.
    return errno == 0 && end == newText.c_str() + newText.size() && std::isfinite(newValue);
}

// The largest frame and screen values: beyond them a typo is likelier than a wish.
constexpr int kMaxScreenSide = 16384;
constexpr float kMaxFrameTime = 60.0f;

// "1080x1920" splits at index 4 into 1080 and 1920. A missing side gives an empty text and a
// second 'x' stays in the height text, so ParseWhole refuses both. The width may already be
// written when the height fails.
bool ParseScreen(const std::string& newText, int& newWidth, int& newHeight) {
    const auto cross = newText.find('x');
    if (cross == std::string::npos) return false;
    return ParseWhole(newText.substr(0, cross), newWidth) &&
           ParseWhole(newText.substr(cross + 1), newHeight) && newWidth >= 1 && newHeight >= 1 &&
           newWidth <= kMaxScreenSide && newHeight <= kMaxScreenSide;
}

std::string Bad(const char* newFlag, const std::string& newValue, const char* newWants) {
    return std::string(newFlag) + " '" + newValue + "' is not " + newWants;
}

}  // namespace

// Stops at the first bad flag, so newError describes one problem at a time. Values are converted
// straight into the options, which are dropped on failure, so a half-converted value never reaches
// the caller.
std::optional<HeadlessOptions> ParseHeadlessFlags(const HeadlessFlags& newFlags, std::string& newError) {
    HeadlessOptions options;
    if (newFlags.dataDir.empty()) {
        newError = "--data-dir is required: the folder that holds the save file";
        return std::nullopt;
    }
    // The error_code overloads report failure without throwing. A folder that does not exist yet
    // passes this check.
    std::error_code ignored;
    if (std::filesystem::exists(newFlags.dataDir, ignored) &&
        !std::filesystem::is_directory(newFlags.dataDir, ignored)) {
        newError = "--data-dir '" + newFlags.dataDir + "' is a file, not a folder";
        return std::nullopt;
    }
    options.dataDir = newFlags.dataDir;
    if (!newFlags.frames.empty() && (!ParseWhole(newFlags.frames, options.frames) || options.frames < 0)) {
        newError = Bad("--frames", newFlags.frames, "a whole number of frames (0 or more)");
        return std::nullopt;
    }
    if (!newFlags.dt.empty() &&
        (!ParseSeconds(newFlags.dt, options.dt) || !(options.dt > 0.0f) || options.dt > kMaxFrameTime)) {
        newError = Bad("--dt", newFlags.dt, "a frame time in seconds (more than 0, at most 60)");
        return std::nullopt;
    }
    // The seed is unsigned 32-bit, so ParseWhole itself refuses "-1" and 4294967296 and no range
    // test is needed here.
    if (!newFlags.seed.empty() && !ParseWhole(newFlags.seed, options.seed)) {
        newError = Bad("--seed", newFlags.seed, "a whole number from 0 to 4294967295");
        return std::nullopt;
    }
    if (!newFlags.screen.empty() &&
        !ParseScreen(newFlags.screen, options.screenWidth, options.screenHeight)) {
        newError = Bad("--screen", newFlags.screen, "a size WIDTHxHEIGHT in pixels, such as 1080x1920");
        return std::nullopt;
    }
    options.inputPath = newFlags.inputPath;
    options.statePath = newFlags.statePath;
    return options;
}

// Every flag is taken as text, which leaves the conversions and their messages to
// ParseHeadlessFlags. The options are bound to fields of the shared flags and filled after this
// function returns; the callback's copy of the pointer keeps them alive until then.
void AddHeadlessCommand(CLI::App& newApp) {
    auto flags = std::make_shared<HeadlessFlags>();
    CLI::App* command = newApp.add_subcommand("headless", "Play without a window, driven by an input script");
    command->add_option("--data-dir", flags->dataDir, "Folder of the save file (required)")
        ->check(NotEmpty());
    command->add_option("--frames", flags->frames, "Frames to run after start-up (default 60)")
        ->check(NotEmpty());
    command->add_option("--dt", flags->dt, "Seconds per frame (default 1/60)")->check(NotEmpty());
    command->add_option("--seed", flags->seed, "Seed of the random numbers (default 1)")->check(NotEmpty());
    command->add_option("--input", flags->inputPath, "Input script: one event a line")->check(NotEmpty());
    command->add_option("--state", flags->statePath, "Write the state JSON here after the last frame")
        ->check(NotEmpty());
    command->add_option("--screen", flags->screen, "Screen size WIDTHxHEIGHT in pixels (default 1080x1920)")
        ->check(NotEmpty());
    // Failures leave as CLI::RuntimeError because a callback returns nothing; main turns the
    // carried number into the exit status. Bad flags give 2, and a run that returns 0 ends
    // normally.
    command->callback([flags] {
        std::string error;
        const auto options = ParseHeadlessFlags(*flags, error);
        if (!options) {
            std::cerr << "headless: " << error << '\n';
            throw CLI::RuntimeError(2);
        }
        if (int code = RunHeadless(*options, std::cerr); code != 0) throw CLI::RuntimeError(code);
    });
}
