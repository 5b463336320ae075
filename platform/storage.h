#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Files in the per-user data directory. Every operation returns an empty string on success or a message that
/// names the path and the system's reason; none throws.
class Storage {
public:
    /// `$XDG_DATA_HOME/ringfire` when that variable holds an absolute path, else `~/.local/share/ringfire`.
    static std::string DefaultDataDirectory();

    /// Creates the folder and any missing parents; an existing folder is fine, a file in the way is an error.
    static std::string CreateDirectories(const std::string& newDirectory);

    enum class Presence { Missing, Present, Unknown };
    /// Whether something exists at `newPath`; Unknown (with the reason in `outError`) when the system cannot
    /// tell.
    static Presence Probe(const std::string& newPath, std::string& outError);

    /// Reads a whole regular file into `outBytes`.
    static std::string ReadFile(const std::string& newPath, std::vector<uint8_t>& outBytes);

    /// Writes `newBytes` to `newTempPath` and renames it over `newPath`, so `newPath` always holds either its
    /// old content or the new one. On failure the temporary file is removed and `newPath` is untouched.
    static std::string WriteAtomically(const std::string& newPath, const std::string& newTempPath,
                                       std::span<const uint8_t> newBytes);

    static std::string Rename(const std::string& newFrom, const std::string& newTo);

    /// Faults that tests inject into the operations above until they set None again.
    enum class Fault { None, OpenFails, WriteStopsHalfway, RenameFails };
    static void InjectFaultForTests(Fault newFault);
};
