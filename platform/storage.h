#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Files in the per-user data directory. Every operation returns an empty string on success or a message that
/// names the path and the system's reason; none throws.
class Storage {
public:
    /// What follows a file's name in the names of its temporary files (`<file>.tmp.<pid>.<n>`).
    static constexpr const char* kTemporaryMark = ".tmp.";

    /// `$XDG_DATA_HOME/ringfire` when that variable holds an absolute path, else `~/.local/share/ringfire`.
    static std::string DefaultDataDirectory();

    /// Creates the folder and any missing parents; an existing folder is fine, a file in the way is an error.
    static std::string CreateDirectories(const std::string& newDirectory);

    enum class Presence { Missing, Present, Unknown };
    /// Whether something exists at `newPath`; Unknown (with the reason in `outError`) when the system cannot
    /// tell.
    static Presence Probe(const std::string& newPath, std::string& outError);

    /// Reads a whole regular file into `outBytes`. The file is opened without blocking, so a FIFO or device
    /// at `newPath` is refused instead of hanging; its type is checked on the open descriptor.
    static std::string ReadFile(const std::string& newPath, std::vector<uint8_t>& outBytes);

    /// Writes `newBytes` to a temporary file of this writer's own next to `newPath` and renames it over
    /// `newPath`, so `newPath` always holds either its old content or the new one. The temporary is created
    /// exclusively (`<name>.tmp.<pid>.<n>`, never through a symlink), so no other writer can truncate it.
    /// When `newPath` is a symlink, its target is replaced the same way and the link stays. Anything but a
    /// regular file (or nothing) at the target is refused. On failure the temporary file is removed and the
    /// target is untouched.
    static std::string WriteAtomically(const std::string& newPath, std::span<const uint8_t> newBytes);

    /// Renames `newFrom` to `newTo` unless something exists at `newTo` (then `outTaken` is set and nothing
    /// moves).
    static std::string RenameWithoutReplacing(const std::string& newFrom, const std::string& newTo,
                                              bool& outTaken);

    static std::string Rename(const std::string& newFrom, const std::string& newTo);

    /// Faults that tests inject into the operations above until they set None again.
    enum class Fault { None, OpenFails, WriteStopsHalfway, RenameFails };
    static void InjectFaultForTests(Fault newFault);
};
