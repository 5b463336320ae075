/*
 * Sends the text down one of two routes, chosen by what already sits at the path, and reports
 * either outcome as one error string.
 */
#include "app/common/text_file.h"

#include <sys/stat.h>

#include <fstream>
#include <span>

#include "platform/storage.h"

std::string WriteTextFile(const std::string& newPath, std::string_view newText) {
    struct stat info {};
    if (::stat(newPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        std::ofstream stream(newPath, std::ios::binary);
        stream << newText;
        // Closing flushes the buffer, so a late failure still shows in the stream state tested
        // next.
        stream.close();
        return stream ? "" : "cannot write " + newPath;
    }
    const auto bytes = std::as_bytes(std::span(newText.data(), newText.size()));
    std::string error = Storage::WriteAtomically(
        newPath, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return error.empty() ? "" : "cannot write " + newPath + " (" + error + ")";
}
