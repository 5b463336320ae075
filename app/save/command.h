#pragma once

#include <ostream>
#include <string>

/// `ringfire save show FILE`: prints the record stored in the save file, as it stands, as JSON on `newOut`.
/// Returns 0, or 1 with a one-line message on `newErr` when the file is missing or unreadable.
int RunSaveShow(const std::string& newSavePath, std::ostream& newOut, std::ostream& newErr);

/// `ringfire save write JSON OUT`: reads a record from the JSON file and writes it as a save file. OUT is
/// replaced in one step, so it holds either its old content or the whole new file. Returns 0, or 1 with a
/// one-line message on `newErr` (naming the field for bad JSON).
int RunSaveWrite(const std::string& newJsonPath, const std::string& newSavePath, std::ostream& newErr);
