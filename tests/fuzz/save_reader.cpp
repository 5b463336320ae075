// libFuzzer target: any bytes given to the save reader must give a record or a clean error, never a crash,
// and a record that was read must survive being written and read again unchanged.
#include "progress/save_file.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveReadResult read = DeserializePlayerData(std::span<const uint8_t>(data, size));
    if (!read.record) {
        if (read.error.rfind("at byte ", 0) != 0) {
            std::fprintf(stderr, "error without a byte offset: %s\n", read.error.c_str());
            std::abort();
        }
        return 0;
    }
    std::vector<uint8_t> written = SerializePlayerData(*read.record);
    SaveReadResult again = DeserializePlayerData(written);
    if (!again.record || !(*again.record == *read.record) || SerializePlayerData(*again.record) != written) {
        std::fprintf(stderr, "a record read from the input does not survive a write and read: %s\n",
                     again.error.c_str());
        std::abort();
    }
    return 0;
}
