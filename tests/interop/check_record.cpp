// The C++ half of the .NET interop test.
//   interop_check write DIR   writes records with our writer: DIR/<case>.game plus DIR/<case>.expect
//   interop_check check DIR   reads every DIR/<case>.game that .NET wrote and compares it with
//   DIR/<case>.expect;
//                             it also writes each record again and requires .NET's exact bytes, apart from
//                             the name of the root class's library, which each side names after itself.
#include "progress/save_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

// Both sides must produce this text identically, since Check compares whole strings. A missing
// list reads "null", while an empty one still prints its size and version with nothing after
// "items=".
std::string ListText(const std::optional<IntList>& newList) {
    if (!newList) return "null";
    // The version is part of the text, so two lists with equal items can still count as a
    // mismatch.
    std::string text = "size=" + std::to_string(newList->Count()) +
                       " version=" + std::to_string(newList->Version()) + " items=";
    for (size_t i = 0; i < newList->Items().size(); ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(newList->Items()[i]);
    }
    return text;
}

// Field names, order and line ends form the .expect format shared with the .NET side; a change
// here needs the same change there.
std::string Describe(const PlayerData& d) {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    std::ostringstream s;
    s << "money=" << d.money.ToString() << "\nbasicHealth=" << d.basicHealth.ToString()
      << "\nbasicBossHealth=" << d.basicBossHealth.ToString() << "\npowerLevels=" << ListText(d.powerLevels)
      << "\nspeedLevels=" << ListText(d.speedLevels) << "\nincomeLevels=" << ListText(d.incomeLevels)
      << "\nlevel=" << d.level << "\nspawnQuantity=" << d.spawnQuantity << "\nnoAds=" << flag(d.noAds)
      << "\naudioOn=" << flag(d.audioOn) << "\nlevelComplete=" << flag(d.levelComplete) << "\n";
    return s.str();
}

// Goes through Add value by value, so the version and backing store are the ones that appending
// leaves behind.
IntList Appended(std::initializer_list<int32_t> newValues) {
    IntList list;
    for (int32_t v : newValues) list.Add(v);
    return list;
}

// The parse result is dereferenced unchecked, so pass only well-formed decimal literals.
BigInteger Decimal(const char* newText) {
    return *BigInteger::FromDecimal(newText);
}

// Each key becomes a file name in Write and must be unique, as assigning to a key again replaces
// the earlier record.
std::map<std::string, PlayerData> Cases() {
    std::map<std::string, PlayerData> cases;
    cases["new_record"] = PlayerData();

    PlayerData guns;
    guns.money = Decimal("123456789012");
    guns.basicHealth = 65409;
    guns.basicBossHealth = 43606;
    guns.powerLevels = Appended({5, 3, 1, 1, 2});
    guns.speedLevels = Appended({4, 2, 1, 1, 1});
    guns.incomeLevels = Appended({7, 1, 1, 2, 1});
    guns.level = 21;
    guns.spawnQuantity = 7;
    guns.levelComplete = true;
    cases["several_guns"] = guns;

    PlayerData rich;
    rich.money = Decimal("1234567890123456789012345678901234567890123456789012345678901234567890");
    // -2^31: it fits an int32, but its magnitude does not.
    rich.basicHealth = Decimal("-2147483648");
    // 2^32 is the first magnitude that needs a second 32-bit word; null_lists holds its negative.
    rich.basicBossHealth = Decimal("4294967296");
    rich.level = INT32_MIN;
    rich.spawnQuantity = INT32_MAX;
    rich.noAds = true;
    rich.audioOn = false;
    cases["boundaries"] = rich;

    PlayerData edges;
    edges.money = -5;
    edges.basicHealth = INT32_MAX;
    edges.basicBossHealth = Decimal("-4294967296");
    // Absent rather than empty lists, which take the "null" path in ListText.
    edges.powerLevels.reset();
    edges.speedLevels.reset();
    edges.incomeLevels.reset();
    edges.level = 0;
    edges.spawnQuantity = 0;
    cases["null_lists"] = edges;

    // A list that grew to 16 entries, then shrank and changed: its whole backing store travels.
    PlayerData grown;
    grown.money = Decimal("5000000000");
    IntList power = Appended({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    // From 1..13, the set gives 1,9,3,4..., the removal 9,3,4,5..., and the cut leaves 9,3,4.
    power.Set(1, 9);
    power.RemoveAt(0);
    power.Truncate(3);
    grown.powerLevels = power;
    grown.speedLevels = Appended({1, 1});
    grown.incomeLevels = Appended({1, 1});
    grown.incomeLevels->Set(0, 2);
    cases["grown_list"] = grown;
    return cases;
}

// Binary mode keeps every byte as stored. A file that can't be opened yields an empty string, so a
// missing .expect shows up in Check as a mismatch.
std::string ReadText(const std::filesystem::path& newPath) {
    std::ifstream in(newPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// .NET names the root's library after its own program ("interop, Version=..."), we after ours ("Ringfire").
std::vector<uint8_t> WithOurLibraryName(std::vector<uint8_t> newBytes) {
    const std::string theirs = "interop, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    const std::string ours = "Ringfire";
    // The name is stored behind its length. One byte is enough because both lengths, 62 and 8, are
    // below 128.
    std::string from = std::string(1, static_cast<char>(theirs.size())) + theirs;
    std::string to = std::string(1, static_cast<char>(ours.size())) + ours;
    auto at = std::search(newBytes.begin(), newBytes.end(), from.begin(), from.end());
    // Without a match the bytes stay as they are, and the comparison in Check reports the
    // difference.
    if (at == newBytes.end()) return newBytes;
    // Erasing invalidates the old iterators, so the insertion uses the position that erase
    // returns.
    at = newBytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    newBytes.insert(at, to.begin(), to.end());
    return newBytes;
}

int Write(const std::filesystem::path& newDir) {
    std::filesystem::create_directories(newDir);
    for (const auto& [name, record] : Cases()) {
        std::string error = WriteSaveFile(record, (newDir / (name + ".game")).string());
        if (!error.empty()) {
            std::cerr << error << "\n";
            return 1;
        }
        std::ofstream(newDir / (name + ".expect"), std::ios::binary) << Describe(record);
    }
    return 0;
}

int Check(const std::filesystem::path& newDir) {
    int checked = 0, failures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(newDir)) {
        if (entry.path().extension() != ".game") continue;
        ++checked;
        std::string bytesText = ReadText(entry.path());
        std::vector<uint8_t> bytes(bytesText.begin(), bytesText.end());
        SaveReadResult read = DeserializePlayerData(bytes);
        // Without a record neither comparison can run; going on to the next file lets one run
        // report every unreadable one.
        if (!read.record) {
            std::cerr << entry.path() << ": " << read.error << "\n";
            ++failures;
            continue;
        }
        std::string expected = ReadText(std::filesystem::path(entry.path()).replace_extension(".expect"));
        std::string actual = Describe(*read.record);
        if (actual != expected) {
            std::cerr << "mismatch in " << entry.path() << ":\n--- written by .NET\n"
                      << expected << "--- read by us\n"
                      << actual;
            ++failures;
        }
        // Runs even after a text mismatch, so one pass shows reading and writing differences
        // alike.
        std::vector<uint8_t> rewritten = SerializePlayerData(*read.record);
        std::vector<uint8_t> dotnet = WithOurLibraryName(bytes);
        if (rewritten != dotnet) {
            // Stops at the shorter end: if 100 bytes match the start of 104, it reports byte 100.
            // Offsets count after the name swap, so beyond the name they are 54 lower than in the
            // .game file.
            auto diff = std::mismatch(rewritten.begin(), rewritten.end(), dotnet.begin(), dotnet.end());
            std::cerr << entry.path() << ": our writer's bytes differ from .NET's layout at byte "
                      << (diff.first - rewritten.begin()) << " (ours " << rewritten.size()
                      << " bytes, .NET's " << dotnet.size() << ")\n";
            ++failures;
        }
    }
    std::cout << "checked " << checked << " files written by .NET, " << failures << " with faults\n";
    // A directory without .game files fails too, so the test can't pass by checking nothing.
    return checked > 0 && failures == 0 ? 0 : 1;
}

}  // namespace

// Exits with 0 on success, 1 on a failed write or check, and 2 on wrong usage.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "write") return Write(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "check") return Check(argv[2]);
    std::cerr << "usage: interop_check write|check DIR\n";
    return 2;
}
